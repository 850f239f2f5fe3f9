#pragma once

#include <QString>

// What the message bar says once goods went back. A sale that was part paid gives back in cash
// only what had been paid, so both amounts are named whenever they differ.

// "Refund of ₹268.80 issued." or "Refund of ₹268.80 issued; ₹200.00 paid back".
QString refundIssuedMessage(Money value, Money paidBack);

// "Return processed: ₹150.00" or "Return processed: ₹134.40; ₹65.60 paid back".
QString returnProcessedMessage(Money value, Money paidBack);
