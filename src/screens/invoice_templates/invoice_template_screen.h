#pragma once

#include "core/state/provider.h"
#include "data/models/invoice_template.h"

#include <QWidget>

class LeftOutNote;
class AsyncView;
class Navigator;
class ProviderScope;
class QStackedWidget;
class QVBoxLayout;
class TemplateEditorScreen;

// The Templates page of the shell: the stored invoice templates as cards, oldest first, each
// with edit and delete; "New template" (and "Create Template" on the empty page) opens the
// editor for a new one. The documents use the template created last.
class InvoiceTemplateScreen : public QWidget {
    Q_OBJECT
public:
    InvoiceTemplateScreen(ProviderScope& scope, Navigator& navigator, QWidget* parent = nullptr);
    ~InvoiceTemplateScreen() override;

    void createNew();
    // Pushes the editor; its save stores (new) or rewrites (existing) the template, then the
    // list reloads. Gives the editor back for tests.
    TemplateEditorScreen* openEditor(const InvoiceTemplate& invoiceTemplate, bool isNew = false);
    void confirmDelete(const InvoiceTemplate& invoiceTemplate);

private:
    void showTemplates();
    void rebuildCards(const QList<InvoiceTemplate>& templates);

    ProviderScope& scope;
    Navigator& navigator;
    AsyncView* area = nullptr;
    LeftOutNote* leftOut = nullptr;
    QStackedWidget* faces = nullptr;
    QVBoxLayout* cards = nullptr;
    Observer templatesObserver;
};
