#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class ProviderScope;
class Navigator;
class NavRailItem;
class QStackedWidget;

// The frame of the running program: the side rail and, beside it, the stack of the
// twelve pages. Every page is built with the shell and stays alive, so switching pages
// reloads nothing and keeps what each page holds. The shell never navigates.
class MainShell : public QWidget {
    Q_OBJECT
public:
    enum Page {
        HomePage, InventoryPage, SuppliersPage, CustomersPage, ReportsPage, StaffPage, SettingsPage,
        CategoriesPage, AmcPage, InvoiceTemplatesPage, FollowupPage, ExpensesPage, PageCount
    };

    MainShell(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~MainShell() override;

    int currentIndex() const { return currentIndex_; }
    void setCurrentIndex(int index);
    QWidget* page(int index) const;
    const QList<NavRailItem*>& railItems() const { return items; }
    // Runs after each page is built; for the tests that run the program, to stand for a busy machine.
    static void setPageBuiltHook(std::function<void()> hook);

signals:
    void currentIndexChanged(int index);

private:
    void buildTabletShell();
    QWidget* buildDamageBanner();
    QWidget* buildSideNav();
    NavRailItem* buildNavItem(const QString& icon, const QString& selectedIcon, int pageIndex,
                              const QString& label, QWidget* parent);
    void buildPages();
    static std::function<void()>& pageBuiltHook();

    ProviderScope& scope;
    Navigator& navigator;
    int currentIndex_ = HomePage;
    QStackedWidget* stack = nullptr;
    QList<NavRailItem*> items;
};
