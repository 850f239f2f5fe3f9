/*
 * Builds a payment dialog of the party kind, passing its arguments through unchanged.
 */
#include "ui/kit/party_payment_dialog.h"

PartyPaymentDialog::PartyPaymentDialog(const QString& title, const QString& dueLabel, Money due, Record record,
                                       QWidget* parent)
    : PaymentDialog(Kind::party, title, dueLabel, due, std::move(record), parent)
{
}
