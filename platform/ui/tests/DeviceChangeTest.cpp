// Device changes reach the windows: a mount table given by the test gains a volume and loses it,
// and every top-level window gets the arrival, then the removal; a table change that brings no
// volume (a network share) says nothing.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/system/Devices.h"
#include "platform/ui/system/internal/DeviceChanges.h"

#include <fstream>
#include <vector>

namespace {

class DeviceWnd : public CWnd {
public:
    std::vector<UINT> m_events;

protected:
    afx_msg BOOL OnDeviceChange(UINT event, DWORD_PTR) {
        m_events.push_back(event);
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DeviceWnd, CWnd)
    ON_WM_DEVICECHANGE()
END_MESSAGE_MAP()

TEST(DeviceChangeTest, AVolumeThatComesAndGoesReachesEveryTopLevelWindow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string table = dir.path().toStdString() + "/mountinfo";
    const std::string root = "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n";
    const std::string share = "121 22 0:55 / /mnt/share rw - cifs //server/designs rw\n";
    const std::string stick = "120 22 8:17 / /media/ann/STICK rw,nosuid shared:60 - vfat /dev/sdb1 rw\n";
    std::ofstream(table) << root;
    DeviceChanges::Watch(table);

    DeviceWnd first, second, child;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD, CRect(0, 0, 10, 10), &first, 7));

    std::ofstream(table) << root << share;
    UiTest::Wait(300);
    EXPECT_TRUE(first.m_events.empty());

    std::ofstream(table) << root << share << stick;
    EXPECT_TRUE(UiTest::WaitFor([&] { return !first.m_events.empty() && !second.m_events.empty(); }, 5000));
    std::ofstream(table) << root << share;
    EXPECT_TRUE(UiTest::WaitFor([&] { return first.m_events.size() == 2 && second.m_events.size() == 2; }, 5000));
    for (DeviceWnd* window : {&first, &second})
        EXPECT_EQ(window->m_events, (std::vector<UINT>{DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE}));
    EXPECT_TRUE(child.m_events.empty());

    // Back to the kernel's table for the tests after this one.
    DeviceChanges::Watch("/proc/self/mountinfo");
    second.DestroyWindow();
    first.DestroyWindow();
}

} // namespace
