/*
 * Checks that the transaction type, transaction status and payment method readers accept only
 * their exact uppercase stored texts and map anything else to one default each: sale, completed or
 * cash. It also checks that toText gives those stored texts, that label gives the display names,
 * and that reading back toText returns the same value. allPaymentMethods must list five methods in
 * a fixed order matching the given stored and shown texts.
 */
#include "data/models/payment_method.h"
#include "data/models/transaction_status.h"
#include "data/models/transaction_type.h"

#include <gtest/gtest.h>

namespace {

// Pairs an input text with the value it must read as, and is shared by the three reading tests.
template <typename E>
struct TextCase {
    const char* text;
    E expected;
};

TEST(TransactionTypeText, ReadsExactStoredTextsAndFallsBackToSale)
{
    // Only exact uppercase stored texts match. Other case, the enumerator's own name, a leading
    // space and empty text all read as sale.
    const TextCase<TransactionType> cases[] = {
        { "SALE", TransactionType::sale },          { "PURCHASE", TransactionType::purchase },
        { "RETURN", TransactionType::returnTx },    { "QUOTATION", TransactionType::quotation },
        { "PAYMENT", TransactionType::payment },    { "payment", TransactionType::sale },
        { "Purchase", TransactionType::sale },      { "returnTx", TransactionType::sale },
        { " RETURN", TransactionType::sale },       { "", TransactionType::sale },
    };
    for (const auto& c : cases)
        EXPECT_EQ(transactionTypeFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(TransactionTypeText, StoredTextsAndLabels)
{
    const struct {
        TransactionType type;
        const char* stored;
        const char* shown;
    } cases[] = {
        { TransactionType::sale, "SALE", "Sale" },
        { TransactionType::purchase, "PURCHASE", "Purchase" },
        { TransactionType::returnTx, "RETURN", "Return" },
        { TransactionType::quotation, "QUOTATION", "Quotation" },
        { TransactionType::payment, "PAYMENT", "Payment" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toText(c.type), QString::fromUtf8(c.stored));
        EXPECT_EQ(label(c.type), QString::fromUtf8(c.shown));
        // Reading back each type's stored text must give the same type.
        EXPECT_EQ(transactionTypeFromText(toText(c.type)), c.type);
    }
}

TEST(TransactionStatusText, ReadsExactStoredTextsAndFallsBackToCompleted)
{
    // "completed" reads as completed only through the fallback, and the one-L "CANCELED" falls
    // back as well.
    const TextCase<TransactionStatus> cases[] = {
        { "COMPLETED", TransactionStatus::completed }, { "PENDING", TransactionStatus::pending },
        { "CANCELLED", TransactionStatus::cancelled }, { "REFUNDED", TransactionStatus::refunded },
        { "CONVERTED", TransactionStatus::converted }, { "completed", TransactionStatus::completed },
        { "Pending", TransactionStatus::completed },   { "CANCELED", TransactionStatus::completed },
        { "", TransactionStatus::completed },
    };
    for (const auto& c : cases)
        EXPECT_EQ(transactionStatusFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
    for (TransactionStatus s : { TransactionStatus::completed, TransactionStatus::pending,
                                 TransactionStatus::cancelled, TransactionStatus::refunded,
                                 TransactionStatus::converted })
        EXPECT_EQ(transactionStatusFromText(toText(s)), s);
}

TEST(PaymentMethodText, ReadsExactStoredTextsAndFallsBackToCash)
{
    // The label form "Net Banking" is not a stored text and reads as cash, as does lowercase
    // "upi".
    const TextCase<PaymentMethod> cases[] = {
        { "CASH", PaymentMethod::cash },   { "CARD", PaymentMethod::card },
        { "UPI", PaymentMethod::upi },     { "NET_BANKING", PaymentMethod::netBanking },
        { "CREDIT", PaymentMethod::credit }, { "BANK", PaymentMethod::cash },
        { "upi", PaymentMethod::cash },    { "Net Banking", PaymentMethod::cash },
    };
    for (const auto& c : cases)
        EXPECT_EQ(paymentMethodFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(PaymentMethodText, PickerOrderStoredTextsAndLabels)
{
    const QStringList stored { "CASH", "CARD", "UPI", "NET_BANKING", "CREDIT" };
    const QStringList shown { "Cash", "Card", "UPI", "Net Banking", "Credit" };
    // The size is checked first so the indexed loop below stays within the list.
    ASSERT_EQ(allPaymentMethods().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(toText(allPaymentMethods()[i]), stored[i]);
        EXPECT_EQ(label(allPaymentMethods()[i]), shown[i]);
    }
}

} // namespace
