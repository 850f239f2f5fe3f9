#pragma once

#include "core/state/plain_provider.h"
#include "core/state/provider.h"
#include "data/models/holiday.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class LeftOutNote;
class AsyncView;
class HolidayFormDialog;
class HolidayTile;
class HolidayYearBand;
class PrintPreview;
class ProviderScope;
class QStackedWidget;
class QVBoxLayout;
class StaffOffice;
class StaffProviders;

// The year the holiday screen shows: the current year when first read, then the one last
// chosen, for as long as the scope lives.
class HolidayScreenProviders {
public:
    explicit HolidayScreenProviders(ProviderScope& scope);
    SelectionProvider<int>& holidayYearProvider();

private:
    ProviderScope& scope;
    std::unique_ptr<SelectionProvider<int>> year;
};

// The shop's holidays one year at a time, grouped by month: added, edited and deleted here, and
// printed as the year's list.
class HolidayScreen : public QWidget {
    Q_OBJECT
public:
    explicit HolidayScreen(ProviderScope& scope, QWidget* parent = nullptr);
    ~HolidayScreen() override;

    int year() const;
    void setYear(int year);
    void showAddEditDialog(const std::optional<Holiday>& holiday);
    void confirmDelete(const Holiday& holiday);
    // The print preview of the loaded list; nothing while the list loads or failed.
    void exportPdf();
    // The print dialog used (not owned); by default the desktop's print preview.
    void setPrintPreview(PrintPreview* preview);

    QList<HolidayTile*> tiles() const;
    // The month headings in order.
    QStringList monthHeadings() const;
    HolidayFormDialog* formDialog() const;

private:
    void followYear();
    void showHolidays();
    // A holiday whose date could not be read has no day in the year: the page leaves it out.
    static bool dated(const Holiday& holiday);

    ProviderScope& scope;
    StaffProviders& providers;
    StaffOffice& office;
    SelectionProvider<int>& yearProvider;
    HolidayYearBand* band = nullptr;
    LeftOutNote* leftOut = nullptr;
    AsyncView* area = nullptr;
    QStackedWidget* faces = nullptr;
    QWidget* listPage = nullptr;
    QVBoxLayout* listColumn = nullptr;
    QPointer<HolidayFormDialog> dialog;
    std::unique_ptr<PrintPreview> ownPreview;
    PrintPreview* printPreview = nullptr;
    Observer yearObserver;
    Observer listObserver;
};
