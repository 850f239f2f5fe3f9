// The code value and bar text every product symbol carries.
#include "data/models/product_code.h"

#include <gtest/gtest.h>

TEST(ProductCode, ValueAndBarTextFromSkuAndBarcode)
{
    struct Case { const char* sku; const char* barcode; const char* value; const char* bars; };
    const Case cases[] = {
        {"", "", "", ""},
        {"ABC-1234", "", "ABC-1234", "ABC-1234"},
        {"4006381333931", "4006381333931", "4006381333931", "4006381333931"},  // once, not twice
        {"ABC-1234", "4006381333931", "ABC-1234 / 4006381333931", "ABC-1234"},
        {"", "4006381333931", " / 4006381333931", "4006381333931"},
        {" abc ", "", " abc ", " abc "},  // neither trims nor changes case
        {"abc", "ABC", "abc / ABC", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sku) + "|" + c.barcode);
        EXPECT_EQ(ProductCode::codeValue(c.sku, c.barcode), QString(c.value));
        EXPECT_EQ(ProductCode::barText(c.sku, c.barcode), QString(c.bars));
    }
}
