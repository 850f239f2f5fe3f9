// What a screen does with the scope: reads its providers, watches the file's state and writes
// through a door. It must compile, or the other forms fail for another reason than their own.
#include "data/database/database_helper.h"
#include "providers/catalogue.h"
#include "providers/provider_scope.h"
#include "providers/sales_documents.h"

void screen(ProviderScope& scope)
{
    (void)scope.productsProvider().valueOr({});
    (void)scope.databaseStatus().fileDamaged();
    (void)scope.extension<Catalogue>().removeProduct(QString());
    (void)scope.extension<SalesDocuments>().saveInvoice(AppTransaction(), {});
}
