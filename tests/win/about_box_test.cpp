// The About box: what it shows, F1 in it, and opening it from the Help menu
// and from the system menu of the real main window.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mainwindow/about_dialog.h"
#include "mainwindow/main_dialog.h"
#include "resources/resource.h"
#include "tests/win/support/dialog_driver.h"
#include "tests/win/support/fixture_database.h"
#include "tests/win/support/help_call_recorder.h"
#include "tests/win/support/message_box_watcher.h"
#include "tests/win/support/working_directory.h"

using namespace quillon;

namespace {

// The closer finds the modal box only by this exact caption; if the caption changes, the box is
// never answered and the sends in the last test never return.
constexpr const char* kAboutCaption = "About Quillon Unit Converter";

// Callback for both EnumChildWindows and EnumThreadWindows: param is the address of a
// std::vector<HWND>, and returning TRUE keeps the enumeration going so every window is collected.
BOOL CALLBACK CollectWindow(HWND hwnd, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// EnumChildWindows also walks nested descendants, so the text and bounds checks below see controls
// inside any container as well.
std::vector<HWND> ChildWindows(HWND parent) {
    std::vector<HWND> children;
    ::EnumChildWindows(parent, &CollectWindow, reinterpret_cast<LPARAM>(&children));
    return children;
}

// Every text of the box's static controls, one after the other.
std::string AllStaticTexts(HWND dialog) {
    std::string texts;
    for (HWND child : ChildWindows(dialog)) {
        // Each text ends in a newline, so the end of one static and the start of the next cannot
        // join into a false match for the phrases searched.
        if (ClassOf(child) == "Static") texts += WindowTextWithTimeout(child) + "\n";
    }
    return texts;
}

// True when the static's text, wrapped at its width in its font, fits its height.
bool TextFits(HWND control) {
    RECT client{};
    ::GetClientRect(control, &client);
    std::string text = WindowTextWithTimeout(control);
    HDC dc = ::GetDC(control);
    // The control's own font must be in the DC, or the default font would be measured; the
    // previous object is put back before the DC is released.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = ::SelectObject(dc, font);
    // The rectangle starts with the control's width and no height; DT_CALCRECT with DT_WORDBREAK
    // grows bottom to the wrapped height without drawing, and right grows past the width when a
    // single word is too long.
    RECT needed{0, 0, client.right, 0};
    ::DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    return needed.bottom <= client.bottom && needed.right <= client.right;
}

void PressF1() {
    // A key-down and a key-up of VK_F1; SendInput delivers to the focused window of the foreground
    // thread, which is why the test sets the foreground and focus first.
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_F1;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

SIZE BannerSize(HWND dialog) {
    HWND banner = ::GetDlgItem(dialog, IDC_ABOUT_BANNER);
    auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageA(banner, STM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    // A missing bitmap or a failed GetObjectA yields 0 by 0, so the size checks fail instead of
    // reading an empty BITMAP.
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

TEST(AboutBox, ShowsBannerVersionCreditsAndSourcesAndOkClosesIt) {
    CAboutDlg about("C:\\start");
    ASSERT_TRUE(about.Create());
    HWND box = about.GetSafeHwnd();

    EXPECT_EQ(WindowTextWithTimeout(box), kAboutCaption);
    SIZE banner = BannerSize(box);
    EXPECT_EQ(banner.cx, 271);
    EXPECT_EQ(banner.cy, 37);
    EXPECT_EQ(ControlText(box, IDC_ABOUT_VERSION), "Version 3.1");
    EXPECT_FALSE(ControlText(box, IDC_ABOUT_CREDITS).empty());
    EXPECT_EQ(ClassOf(::GetDlgItem(box, IDC_ABOUT_SOURCES)), "Button");
    std::string texts = AllStaticTexts(box);
    EXPECT_NE(texts.find("SI Brochure"), std::string::npos) << texts;
    EXPECT_NE(texts.find("NIST Special Publication 811"), std::string::npos) << texts;
    EXPECT_NE(texts.find("CODATA 2022"), std::string::npos) << texts;
    HWND ok = ::GetDlgItem(box, IDOK);
    EXPECT_EQ(ControlText(box, IDOK), "OK");
    // BS_TYPEMASK keeps only the button-type bits, so other style flags cannot spoil the
    // comparison.
    EXPECT_EQ(::GetWindowLongA(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    // Nothing is cut off: the banner fits its control, and every control the box.
    RECT client{};
    ::GetClientRect(box, &client);
    RECT bannerControl{};
    ::GetClientRect(::GetDlgItem(box, IDC_ABOUT_BANNER), &bannerControl);
    EXPECT_GE(bannerControl.right, 271);
    EXPECT_GE(bannerControl.bottom, 37);
    for (HWND child : ChildWindows(box)) {
        RECT r{};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                    r.bottom <= client.bottom)
            << "control " << ::GetDlgCtrlID(child) << " lies outside the box";
    }

    for (HWND child : ChildWindows(box)) {
        // Bitmap statics have no text to wrap, so only text statics are measured.
        if (ClassOf(child) == "Static" && !(::GetWindowLongA(child, GWL_STYLE) & SS_BITMAP)) {
            EXPECT_TRUE(TextFits(child)) << "cut off: " << WindowTextWithTimeout(child);
        }
    }

    // The box was created modeless; pumping lets the OK command close and destroy it before the
    // checks.
    SendCommand(box, IDOK);
    PumpMessages();
    EXPECT_FALSE(::IsWindow(box));
    EXPECT_EQ(about.ModelessResult(), IDOK);
}

TEST(AboutBox, F1OpensTheContactTopicOwnedByTheMainWindow) {
    HelpCallRecorder help;
    // A plain dialog serves only as the owner whose handle the recorded help calls must carry.
    CDialog owner(IDD_ABOUTBOX);
    ASSERT_TRUE(owner.Create());
    CAboutDlg about("C:\\start", &owner);
    ASSERT_TRUE(about.Create());
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = IDOK;

    // The sent WM_HELP is handled synchronously and makes the first of the two expected help
    // calls.
    LRESULT handled =
        ::SendMessageA(about.GetSafeHwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));

    EXPECT_EQ(handled, TRUE);

    // The key itself, on the focused OK button.
    ::SetForegroundWindow(about.GetSafeHwnd());
    ::SetFocus(::GetDlgItem(about.GetSafeHwnd(), IDOK));
    PressF1();
    // SendInput is asynchronous: this waits at most 50 × 10 ms, pumping messages, for the key's
    // help call to arrive.
    for (int i = 0; i < 50 && help.HelpCalls().size() < 2; ++i) {
        ::Sleep(10);
        PumpMessages();
    }

    const HelpCall contact{owner.GetSafeHwnd(),
                           "C:\\start\\quillonconverter.chm::Contact Information.htm"};
    // Both calls name the owner, not the About box, and the help file under the folder given to
    // the constructor.
    EXPECT_EQ(help.HelpCalls(), (std::vector<HelpCall>{contact, contact}));
}

// Waits on a second thread for the modal About box of a thread, notes its
// version line, and presses its OK button.
class AboutBoxCloser {
   public:
    // Members are built in declaration order, so m_worker starts last and Watch sees m_uiThread,
    // m_stop and the mutex already set.
    AboutBoxCloser() : m_uiThread(::GetCurrentThreadId()), m_worker([this] { Watch(); }) {}
    // Watch checks m_stop about every 10 ms, so the join returns soon after.
    ~AboutBoxCloser() {
        m_stop = true;
        m_worker.join();
    }
    AboutBoxCloser(const AboutBoxCloser&) = delete;
    AboutBoxCloser& operator=(const AboutBoxCloser&) = delete;

    std::vector<std::string> Seen() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

   private:
    void Watch() {
        // Remembers boxes already answered so a box still closing is neither clicked nor recorded
        // twice.
        std::vector<HWND> answered;
        while (!m_stop) {
            std::vector<HWND> windows;
            ::EnumThreadWindows(m_uiThread, &CollectWindow, reinterpret_cast<LPARAM>(&windows));
            for (HWND hwnd : windows) {
                if (!::IsWindowVisible(hwnd) || WindowTextWithTimeout(hwnd) != kAboutCaption ||
                    std::find(answered.begin(), answered.end(), hwnd) != answered.end()) {
                    continue;
                }
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    // The version line is read before OK is posted, while the box still exists.
                    m_seen.push_back(WindowTextWithTimeout(::GetDlgItem(hwnd, IDC_ABOUT_VERSION)));
                }
                answered.push_back(hwnd);
                ::PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(hwnd, IDOK)));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    DWORD m_uiThread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_seen;
    std::thread m_worker;
};

TEST(AboutBox, OpensFromTheHelpMenuAndFromTheSystemMenu) {
    TemporaryWorkingDirectory folder;
    UnitDatabase source;
    AddCategory(source, "Length");
    // A one-category file written as data.qvx in the temporary folder; the final check expects the
    // window's database to hold that one category.
    ASSERT_TRUE(WriteDatabaseFile(source, "data.qvx"));
    MessageBoxWatcher boxes;
    // Built before the window, so it is already watching when the two sends block in their modal
    // loops.
    AboutBoxCloser closer;
    UnitDatabase db;
    CQuillonDlg dialog(db);
    ASSERT_TRUE(dialog.Create());
    HWND hwnd = dialog.GetSafeHwnd();
    dialog.ShowWindow(SW_SHOW);
    PumpMessages();

    // Each returns once the modal box has been closed with OK.
    SendCommand(hwnd, ID_HELP_ABOUT, 0);
    ::SendMessageA(hwnd, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    PumpMessages();

    // One version line per opening: once from the Help menu, once from the system menu.
    EXPECT_EQ(closer.Seen(), (std::vector<std::string>{"Version 3.1", "Version 3.1"}));
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_EQ(db.categoryCount(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
