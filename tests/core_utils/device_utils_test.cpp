/*
 * Tests DeviceUtils form-factor checks in three ways: on logical sizes, on physical sizes divided
 * by a pixel ratio, and on live windows. The cases pin the edges: 600 counts as tablet while 599.5
 * does not, a square is portrait, and a zero size or zero ratio is never a tablet.
 */
#include <QWindow>
#include <gtest/gtest.h>

#include "core/utils/device_utils.h"

TEST(DeviceUtils, FormFactorOfLogicalSizes)
{
    struct Case { QSizeF size; bool tablet; bool landscape; };
    // In these cases a size is a tablet when its smaller side is at least 600, so both 600x800 and
    // 800x600 qualify. It is landscape only when the width is strictly greater than the height.
    const Case cases[] = {
        {{1400, 900}, true, true},
        {{900, 1400}, true, false},
        {{600, 800}, true, false},     // exactly 600 counts as a tablet
        {{800, 600}, true, true},
        {{599.5, 1000}, false, false},
        {{1000, 599.5}, false, true},
        {{1200, 1200}, true, false},   // square is portrait
        {{400, 700}, false, false},
        {{0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        EXPECT_EQ(DeviceUtils::isTablet(c.size), c.tablet);
        EXPECT_EQ(DeviceUtils::isLandscape(c.size), c.landscape);
        EXPECT_EQ(DeviceUtils::isTabletLandscape(c.size), c.tablet && c.landscape);
    }
}

TEST(DeviceUtils, PhysicalSizeIsDividedByThePixelRatio)
{
    struct Case { QSizeF physical; double ratio; bool tablet; };
    // 1200 / 2 = 600 is a tablet and 1199 / 2 = 599.5 is not. The same 1199 at ratio 1 is a
    // tablet, and 900 / 1.5 = 600 is too. A ratio of 0 yields false.
    const Case cases[] = {
        {{2800, 1800}, 2.0, true},
        {{1200, 2000}, 2.0, true},    // 600 logical
        {{1199, 2000}, 2.0, false},   // 599.5 logical
        {{1199, 2000}, 1.0, true},
        {{900, 900}, 1.5, true},
        {{1000, 1000}, 0.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceUtils::isTabletFromPhysical(c.physical, c.ratio), c.tablet)
            << c.physical.width() << "x" << c.physical.height() << " @" << c.ratio;
}

TEST(DeviceUtils, ReadsTheFirstWindow)
{
    {
        QWindow small;
        small.resize(500, 400);
        small.show();
        EXPECT_FALSE(DeviceUtils::isTabletFromWindow());
        EXPECT_FALSE(DeviceUtils::isTablet(&small));
        EXPECT_TRUE(DeviceUtils::isLandscape(&small));
    }
    QWindow large;
    large.resize(1400, 900);
    large.show();
    EXPECT_TRUE(DeviceUtils::isTabletFromWindow());
    EXPECT_TRUE(DeviceUtils::isTabletLandscape(&large));
    // A null window counts as no tablet.
    EXPECT_FALSE(DeviceUtils::isTablet(static_cast<const QWindow*>(nullptr)));
}
