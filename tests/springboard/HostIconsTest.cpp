/*
 * Checks how the simulated host turns an app's icon file into an image. Two request routes are
 * covered, one through the icon model and one through an icon allocated for the application, and
 * both must give the same drawing. The remaining tests cover requests that must yield no image and
 * the installing of sample apps from a folder.
 */
#include "host/springboard/IconRenderer.h"
#include "host/springboard/SBApplicationIcon.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Image.h"
#include "platform/runtime/Runtime.h"
#include "platform/springboard/SBIconImageInfo.h"
#include "platform/ui/Screen.h"
#include "tests/support/SpringBoardFixture.h"

#include <cmath>
#include <fstream>
#include <limits>

using runtime::getClass;
using runtime::id;
using runtime::send;
using runtime::sendClass;
using Image = std::shared_ptr<const graphics::Image>;

namespace {

class HostIcons : public testing_support::SpringBoardFixture {
  protected:
    // The overlay's request on 13 and later.
    Image modernIcon(const std::string& identifier) {
        // Each object is fetched by name from the one before: controller, model, icon, image. For
        // an unknown app the chain must still run to its end and give an empty image.
        id controller = sendClass<id>(getClass("SBIconController"), "sharedInstance");
        id model = send<id>(controller, "model");
        id icon = send<id>(model, "expectedIconForDisplayIdentifier:", identifier);
        return send<Image>(
            icon, "generateIconImageWithInfo:", SBIconImageInfo{60, 60, ui::Screen::main().scale(), 12});
    }
    // The overlay's request before 13.
    Image legacyIcon(const std::string& identifier) {
        id controller = sendClass<id>(getClass("SBApplicationController"), "sharedInstance");
        id application = send<id>(controller, "applicationWithBundleIdentifier:", identifier);
        // Allocation and initialisation are separate sends, so each request makes a new icon,
        // unlike the model, which hands out the same one again.
        id icon =
            send<id>(runtime::allocate(getClass("SBApplicationIcon")), "initWithApplication:", application);
        return send<Image>(icon, "generateIconImage:", 1);
    }
};

} // namespace

// At scale 3, 60 points become 180 pixels and the radius of 12 becomes 36. Pixel (0, 0) lies about
// 51 pixels from the corner's centre at (36, 36), so it is clear, while (90, 0) is on the straight
// part of the edge and stays opaque.
TEST_F(HostIcons, BothPathsDrawTheAppsIconAtSixtyPointsWithRoundedCorners) {
    installApp("com.example.red", 200, 30, 40);
    for (const Image& image : {modernIcon("com.example.red"), legacyIcon("com.example.red")}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (graphics::Size{60, 60}));
        EXPECT_EQ(image->scale(), 3);
        ASSERT_TRUE(image->bitmap());
        const graphics::Bitmap& bitmap = *image->bitmap();
        ASSERT_EQ(bitmap.width(), 180u);
        EXPECT_EQ(bitmap.pixel(90, 90), (graphics::Pixel{200, 30, 40, 255}));
        EXPECT_EQ(bitmap.pixel(90, 0).alpha, 255); // an edge, away from the corners
        EXPECT_EQ(bitmap.pixel(0, 0).alpha, 0);    // outside the 36-pixel corner
        EXPECT_EQ(bitmap.pixel(179, 179).alpha, 0);
    }
}

TEST_F(HostIcons, TheModelKeepsOneIconPerAppAndRecordsTheRequest) {
    installApp("com.example.blue", 10, 20, 220);
    id model = send<id>(sendClass<id>(getClass("SBIconController"), "sharedInstance"), "model");
    id icon = send<id>(model, "expectedIconForDisplayIdentifier:", std::string("com.example.blue"));
    ASSERT_TRUE(icon);
    EXPECT_EQ(send<id>(model, "expectedIconForDisplayIdentifier:", std::string("com.example.blue")), icon);
    // Draws through a separate lookup. The request shows up on the icon fetched earlier only
    // because the model returns the same object.
    modernIcon("com.example.blue");
    auto info = std::static_pointer_cast<SBApplicationIcon>(icon)->lastImageInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 60);
    EXPECT_EQ(info->continuousCornerRadius, 12);
}

TEST_F(HostIcons, NoIconForUnknownAppsBrokenFilesOrBadRequests) {
    host();
    EXPECT_FALSE(modernIcon("com.example.missing"));
    EXPECT_FALSE(legacyIcon("com.example.missing"));
    EXPECT_FALSE(legacyIcon("com.qelvo.vantorilex.alwayson"));

    // Two different failures: a file that exists but cannot be decoded, and an app installed with
    // no icon path at all.
    const auto broken = root() / "broken.png";
    std::ofstream(broken) << "not a png";
    host().state().installApp({"com.example.broken", broken, true});
    host().state().installApp({"com.example.noicon", {}, true});
    EXPECT_FALSE(modernIcon("com.example.broken"));
    EXPECT_FALSE(modernIcon("com.example.noicon"));

    const auto file = installApp("com.example.green", 0, 200, 0);
    id icon = send<id>(runtime::allocate(getClass("SBApplicationIcon")), "initWithApplication:",
                       send<id>(sendClass<id>(getClass("SBApplicationController"), "sharedInstance"),
                                "applicationWithBundleIdentifier:", std::string("com.example.green")));
    EXPECT_FALSE(send<Image>(icon, "generateIconImage:", 7)); // no such format
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad field per row: zero width, a scale that is not a number, a negative radius and a
    // width of 3e9 pixels after scaling. NaN compares false with everything, so a plain test for
    // scale <= 0 would let it through.
    for (SBIconImageInfo info : {SBIconImageInfo{0, 60, 3, 12}, SBIconImageInfo{60, 60, nan, 12},
                                 SBIconImageInfo{60, 60, 3, -1}, SBIconImageInfo{1e9, 60, 3, 12}})
        EXPECT_FALSE(send<Image>(icon, "generateIconImageWithInfo:", info));
    // Half of 60 is 30, so 500 acts as 30: too large a radius is reduced, while a negative one is
    // refused.
    EXPECT_TRUE(IconRenderer::render(file, 60, 60, 2, 500)); // radius held to half the side
}

// The file name without .png becomes the app's identifier, and the text file is passed over, so
// the count is 1. A folder that does not exist counts 0 and raises no error.
TEST_F(HostIcons, SampleIconsInstallAnAppPerFile) {
    const auto folder = root() / "samples";
    std::filesystem::create_directories(folder);
    installApp("com.example.a", 1, 2, 3);
    std::filesystem::copy_file(root() / "icons" / "com.example.a.png", folder / "com.apple.MobileSMS.png");
    std::ofstream(folder / "README.txt") << "not an icon";
    HostState state;
    EXPECT_EQ(state.installSampleApps(folder), 1);
    ASSERT_TRUE(state.app("com.apple.MobileSMS"));
    EXPECT_TRUE(state.app("com.apple.MobileSMS")->allowsNotifications);
    EXPECT_EQ(state.installSampleApps(root() / "nowhere"), 0);
}
