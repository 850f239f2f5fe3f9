#pragma once

#include "data/models/category.h"
#include "data/models/product.h"

#include <QSet>
#include <QWidget>
#include <functional>

class ProductList;
class QComboBox;
class QLineEdit;
class QToolButton;

// Picks products for the invoice editor by search text and category. Two faces: the bottom
// sheet of the narrow layout ("Select Product", closes after a choice: the editor closes its
// sheet on productChosen) and the inline pane of the wide layout ("Products", with a scan button).
// Works on the lists it is given; reads nothing itself.
class ProductPicker : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Sheet, Inline };

    ProductPicker(Mode mode, QWidget* parent = nullptr);

    // Keeps the search text and the category; a category that no longer exists falls back to all.
    void setData(const QList<Product>& products, const QList<Category>& categories, const QSet<QString>& inCart);

    // Buying: every product can be chosen once (see ProductListModel::setPurchaseMode).
    void setPurchaseMode(bool purchase);

    // Opens the picker as a bottom sheet over host's window, 85 % of its height; a choice runs
    // `chosen` and closes the sheet.
    static void openSheet(QWidget* host, const QList<Product>& products, const QList<Category>& categories,
                          const QSet<QString>& inCart, bool purchase, std::function<void(const Product&)> chosen);

    Mode mode() const { return mode_; }
    QLineEdit* searchField() const { return search_; }
    QComboBox* categoryBox() const { return category_; }
    ProductList* list() const { return list_; }
    QString searchText() const;
    QString categoryId() const;

signals:
    void productChosen(const Product& product);
    void scanRequested();

private:
    void refilter();
    void fillCategories();

    Mode mode_;
    QList<Product> products_;
    QList<Category> categories_;
    QSet<QString> inCart_;
    QLineEdit* search_ = nullptr;
    QComboBox* category_ = nullptr;
    ProductList* list_ = nullptr;
};
