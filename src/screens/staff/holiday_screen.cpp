/*
 * Shows the holidays of one selected year, grouped under month headings, with add, edit, delete
 * and PDF export. The year lives in a SelectionProvider that HolidayScreenProviders makes on first
 * request. Each time the year changes, followYear subscribes to that year's holiday provider.
 * showHolidays then rebuilds the list whenever that provider's state changes. Writes go through
 * StaffOffice via settleWrite, and the screen does not reload the list itself after a write.
 */
#include "screens/staff/holiday_screen.h"

#include "ui/kit/left_out_note.h"
#include "data/models/unreadable_rows.h"
#include "ui/theme/app_theme.h"
#include "ui/kit/async_view.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/top_bar.h"
#include "documents/holiday_list_pdf.h"
#include "pdf/pdf_painter.h"
#include "platform/print_preview.h"
#include "providers/provider_scope.h"
#include "providers/staff_office.h"
#include "providers/staff_providers.h"
#include "ui/kit/material_icon.h"
#include "screens/staff/holiday_form_dialog.h"
#include "screens/staff/holiday_tile.h"
#include "screens/staff/holiday_year_band.h"
#include "screens/staff/staff_look.h"
#include "screens/staff/staff_write.h"

#include <QDebug>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

HolidayScreenProviders::HolidayScreenProviders(ProviderScope& scope)
    : scope(scope)
{
}

SelectionProvider<int>& HolidayScreenProviders::holidayYearProvider()
{
    // Made on the first call and starting at the clock's current local year; later calls return
    // the same provider.
    if (!year)
        year = std::make_unique<SelectionProvider<int>>(scope.clock()().toLocalTime().date().year());
    return *year;
}

HolidayYearBand::HolidayYearBand(int year, QWidget* parent)
    : PeriodBand(QStringLiteral("holidayYear"), QStringLiteral("Previous year"), QStringLiteral("Next year"), parent)
{
    // The band only asks for a year; shown changes when setYear is called back, which happens
    // through the provider and followYear.
    connect(this, &PeriodBand::previousRequested, this, [this] { emit yearRequested(shown - 1); });
    connect(this, &PeriodBand::nextRequested, this, [this] { emit yearRequested(shown + 1); });
    setYear(year);
}

void HolidayYearBand::setYear(int year)
{
    shown = year;
    setText(QString::number(year));
}

HolidayScreen::HolidayScreen(ProviderScope& scope, QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , providers(scope.extension<StaffProviders>())
    , office(scope.extension<StaffOffice>())
    , yearProvider(scope.extension<HolidayScreenProviders>().holidayYearProvider())
    , ownPreview(std::make_unique<DesktopPrintPreview>())
    , printPreview(ownPreview.get())
{
    setObjectName(QStringLiteral("holidayScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TopBar(QStringLiteral("Holiday Management"), this);
    auto* print = StaffLook::barButton(QStringLiteral("exportHolidaysButton"), QStringLiteral("picture_as_pdf"), QStringLiteral("Export PDF"));
    connect(print, &QToolButton::clicked, this, &HolidayScreen::exportPdf);
    bar->addAction(print);
    auto* add = StaffLook::barButton(QStringLiteral("addHolidayButton"), QStringLiteral("add"), QStringLiteral("Add Holiday"));
    connect(add, &QToolButton::clicked, this, [this] { showAddEditDialog(std::nullopt); });
    bar->addAction(add);
    layout->addWidget(bar);
    // The band starts at the provider's year, which may differ from the current one.
    band = new HolidayYearBand(yearProvider.value(), this);
    connect(band, &HolidayYearBand::yearRequested, this, &HolidayScreen::setYear);
    layout->addWidget(band);
    leftOut = new LeftOutNote(this);
    layout->addWidget(leftOut);

    // Page 0 is the empty notice and page 1 the list; showHolidays picks between them by these
    // indexes.
    faces = new QStackedWidget;
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("holidaysEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(8);
    emptyColumn->addStretch(1);
    auto* icon = new QLabel(empty);
    MaterialIcon::show(icon, QStringLiteral("calendar_month"), MaterialIcon::Variant::Outlined, 64, &ThemeData::secondaryText);
    icon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(icon);
    auto* none = new QLabel(QStringLiteral("No holidays for this year"), empty);
    none->setObjectName(QStringLiteral("holidaysEmptyText"));
    none->setAlignment(Qt::AlignCenter);
    AppTheme::followSheet(none, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; }").arg(t.secondaryText.name()); });
    emptyColumn->addWidget(none);
    auto* hint = new QLabel(QStringLiteral("Tap + to add holidays"), empty);
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 12px; }").arg(StaffLook::cancelledStatus().name()));
    emptyColumn->addWidget(hint);
    emptyColumn->addStretch(1);
    faces->addWidget(empty);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("holidayList"));
    scroll->setAccessibleName(QStringLiteral("Holidays"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listPage = new QWidget;
    listColumn = new QVBoxLayout(listPage);
    listColumn->setContentsMargins(16, 12, 16, 16);
    listColumn->setSpacing(8);
    // The stretch stays last: showHolidays deletes everything before it and inserts new widgets
    // ahead of it.
    listColumn->addStretch(1);
    scroll->setWidget(listPage);
    faces->addWidget(scroll);
    area = new AsyncView(faces, this);
    area->setObjectName(QStringLiteral("holidaysArea"));
    layout->addWidget(area, 1);

    // The observer handles later year changes; the direct call shows the first year.
    yearObserver = yearProvider.observe(this, [this] { followYear(); });
    followYear();
}

HolidayScreen::~HolidayScreen() = default;

int HolidayScreen::year() const
{
    return yearProvider.value();
}

void HolidayScreen::setYear(int year)
{
    yearProvider.set(year);
}

void HolidayScreen::followYear()
{
    band->setYear(year());
    // Assigning a new observer replaces the one held for the previous year.
    listObserver = providers.holidaysByYearProvider().at(year()).observe(this, [this] { showHolidays(); });
    showHolidays();
}

bool HolidayScreen::dated(const Holiday& holiday)
{
    // A holiday is listed only if it can be shown and its date column is readable; the rest are
    // counted as left out.
    return UnreadableRows::canShow(holiday) && !UnreadableRows::marks(holiday, QStringLiteral("date"));
}

void HolidayScreen::showHolidays()
{
    const auto& state = providers.holidaysByYearProvider().at(year()).state();
    // When area->follow declines the state, the list stays as it was.
    if (!area->follow(state))
        return;
    const UnreadableRows::Shown<Holiday> shown = UnreadableRows::split(*state.value, &HolidayScreen::dated);
    const QList<Holiday>& holidays = shown.rows;
    leftOut->setCount(shown.leftOut);
    // Removes every item except the final stretch, deleting the old headings and tiles with them.
    while (listColumn->count() > 1) {
        QLayoutItem* item = listColumn->takeAt(0);
        delete item->widget();
        delete item;
    }
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    int at = 0;
    // Months with no holidays get no heading; within a month, holidays keep the order of the
    // provider's list.
    for (int month = 1; month <= 12; ++month) {
        QList<Holiday> ofMonth;
        for (const Holiday& holiday : holidays)
            if (holiday.date.month() == month)
                ofMonth.append(holiday);
        if (ofMonth.isEmpty())
            continue;
        // The heading uses the screen's year, since the holidays are fetched for that year.
        auto* heading = new QLabel(english.toString(QDate(year(), month, 1), QStringLiteral("MMMM yyyy")), listPage);
        heading->setObjectName(QStringLiteral("holidayMonth"));
        AppTheme::followSheet(heading, [](const ThemeData& t) { return QStringLiteral("QLabel { color: %1; font-weight: bold; padding-top: 8px; }").arg(t.primaryInk.name()); });
        listColumn->insertWidget(at++, heading);
        for (const Holiday& holiday : ofMonth) {
            auto* tile = new HolidayTile(holiday, listPage);
            connect(tile, &HolidayTile::editRequested, this, [this](const Holiday& h) { showAddEditDialog(h); });
            connect(tile, &HolidayTile::deleteRequested, this, &HolidayScreen::confirmDelete);
            listColumn->insertWidget(at++, tile);
        }
    }
    // The empty notice shows when no holiday can be listed, even if some were left out.
    faces->setCurrentIndex(holidays.isEmpty() ? 0 : 1);
}

QList<HolidayTile*> HolidayScreen::tiles() const
{
    QList<HolidayTile*> found;
    // The stretch item has no widget, so the cast gives null and the stretch is skipped.
    for (int i = 0; i < listColumn->count(); ++i)
        if (auto* tile = qobject_cast<HolidayTile*>(listColumn->itemAt(i)->widget()))
            found.append(tile);
    return found;
}

QStringList HolidayScreen::monthHeadings() const
{
    QStringList found;
    for (int i = 0; i < listColumn->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(listColumn->itemAt(i)->widget()))
            found.append(label->text());
    return found;
}

HolidayFormDialog* HolidayScreen::formDialog() const
{
    return dialog;
}

void HolidayScreen::showAddEditDialog(const std::optional<Holiday>& holiday)
{
    // Only one form at a time; the finished handler clears the pointer again.
    if (dialog)
        return;
    // The form is tied to the year shown when it opens, even if the year changes later.
    const int shownYear = year();
    auto write = [this, holiday](const HolidayEntry& entry, WriteDone done) {
        // The captured holiday decides the write: edit when one was passed, add otherwise.
        settleWrite(this, holiday ? office.editHoliday(*holiday, entry) : office.addHoliday(entry), QStringLiteral("Save"),
                    std::move(done));
    };
    auto* form = new HolidayFormDialog(shownYear, holiday, write, this);
    // The form deletes itself on close; dialog is a guarded pointer and also gets cleared on
    // finished.
    form->setAttribute(Qt::WA_DeleteOnClose);
    dialog = form;
    connect(form, &QDialog::finished, this, [this] { dialog.clear(); });
    form->open();
}

void HolidayScreen::confirmDelete(const Holiday& holiday)
{
    // The id is copied so the confirm callback holds no reference to the tile's holiday.
    const QString id = holiday.id;
    ConfirmDialog::ask(this, QStringLiteral("Delete Holiday"), QStringLiteral("Delete \"") + holiday.name + QStringLiteral("\"?"),
                       QStringLiteral("Delete"), StaffLook::destructive(), [this, id](bool yes) {
                           if (yes)
                               settleWrite(this, office.removeHoliday(id), QStringLiteral("Delete"));
                       });
}

void HolidayScreen::exportPdf()
{
    const auto& state = providers.holidaysByYearProvider().at(year()).state();
    // Nothing happens until the year's holidays have loaded.
    if (!state.isLoaded() || !state.value)
        return;
    PdfDocument document;
    // The build may throw; the error is logged and shown in a message bar, and no preview opens.
    try {
        document = HolidayListPdf::build(UnreadableRows::split(*state.value, &HolidayScreen::dated).rows, year());
    } catch (...) {
        const QString error = errorMessage(std::current_exception());
        qWarning() << "Printing the holidays failed:" << error;
        MessageBar::show(this, QStringLiteral("Print failed: ") + error);
        return;
    }
    // The document is laid out for A4 once, inside its margins; the preview's printer is full page
    // and paints it on whatever page is in force.
    QPointer<HolidayScreen> self(this);
    // Only the left and top margins are kept as the offset the pages are painted at.
    const QPointF margins(document.setup.margins.left(), document.setup.margins.top());
    // The pages are copied into the callback so they outlive this function; self guards the
    // failure message if the screen is gone.
    printPreview->show(this, QStringLiteral("Holiday List %1").arg(year()),
                       document.setup.pageSize.size(QPageSize::Point),
                       [self, margins, pages = document.pages](QPagedPaintDevice& device, const QSizeF&) {
                           if (!PdfPainter::paintPages(device, pages, margins) && self)
                               MessageBar::show(self, QStringLiteral("Print failed: the printer could not be painted on"));
                       });
}

void HolidayScreen::setPrintPreview(PrintPreview* preview)
{
    // A null preview falls back to the screen's own desktop preview.
    printPreview = preview ? preview : ownPreview.get();
}
