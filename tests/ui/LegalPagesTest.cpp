/*
 * Checks how the addresses of the legal pages are built and that the buttons and web views open
 * them. The first test calls the address functions directly. The others put the components in a
 * scene, press them, and read the calls that the service doubles recorded, in order. Text from the
 * native side comes back as a message to an object and method by name and ends up in the shared
 * Context label.
 */
#include <gtest/gtest.h>
#include "play/PlayFixture.h"
#include "platform/TextMessage.h"
#include "platform/Ui.h"
#include "ui/LegalPages.h"
#include "ui/LegalWebView.h"
#include "ui/OpenLocalFile.h"
#include "ui/OpenURL.h"

TEST(LegalPages, WebAddressesHangUnderTheHostAndLocalFilesAreWholeFileAddresses) {
    // The first host has no slash at its end and the second has one; both must give exactly one
    // before the page name.
    EXPECT_EQ(LegalPages::TermsOfUse("https://legal.example"), "https://legal.example/terms-of-use");
    EXPECT_EQ(LegalPages::PrivacyPolicy("https://legal.example/"), "https://legal.example/privacy-policy");
    EXPECT_EQ(LegalPages::DefaultTermsOfUse(), "https://legal.zorblet.example/terms-of-use");
    struct Case { const char* folder; const char* url; };
    // Rows 1 and 2 differ only in the slash at the end. In row 3 the space becomes %20 and #
    // becomes %23, since a bare # would start a fragment and cut off the file name. In row 4 the
    // .. removes the folder before it, leaving /opt/share.
    for (const Case& c : {Case{"/usr/share/zorblet", "file:///usr/share/zorblet/PrivacyPolicy.html"},
                          Case{"/usr/share/zorblet/", "file:///usr/share/zorblet/PrivacyPolicy.html"},
                          Case{"/home/ann/My Games/z#1", "file:///home/ann/My%20Games/z%231/PrivacyPolicy.html"},
                          Case{"/opt/zorblet/../share", "file:///opt/share/PrivacyPolicy.html"}})
        EXPECT_EQ(LegalPages::LocalFile(c.folder, LegalPages::kPrivacyFile), c.url) << c.folder;
    // A relative folder is taken from where the game runs.
    std::string relative = LegalPages::LocalFile("data", LegalPages::kTermsFile);
    // The middle of the address depends on the directory the tests run in, so only its start and
    // the known tail are looked for.
    EXPECT_EQ(relative.rfind("file:///", 0), 0u) << relative;
    EXPECT_NE(relative.find("/data/TermsOfUse.html"), std::string::npos) << relative;
}

namespace {
class LegalButtonsTest : public PlayTest {
protected:
    OpenLocalFile* local = nullptr;
    OpenURL* url = nullptr;
    WebViewPrivacy* privacy = nullptr;
    WebViewTerms* terms = nullptr;
    TextLabel* context = nullptr;
    void SetUp() override {
        PlayTest::SetUp();
        // Set before the scene is built, so the components find it no matter when they read it.
        t.services.dataFolder = "/usr/share/zorblet";
        Load([this](Engine& en) {
            context = en.CreateObject("Context")->AddComponent<TextLabel>();
            GameObject* o = en.CreateObject("Legal");
            local = o->AddComponent<OpenLocalFile>();
            url = o->AddComponent<OpenURL>();
            // The object names matter: the callback registration carries them, and the reply is
            // delivered to the object of that name.
            privacy = en.CreateObject("WebViewPrivacy")->AddComponent<WebViewPrivacy>();
            privacy->Context = context;
            terms = en.CreateObject("WebViewTerms")->AddComponent<WebViewTerms>();
            terms->Context = context;
        });
    }
};
}  // namespace

TEST_F(LegalButtonsTest, TheLocalPagesOpenFromTheDataFolderAndTheTermsOnTheWeb) {
    local->Privacy();
    local->Terms();
    url->Terms();
    // The whole list is compared, so an extra call or another order fails too.
    EXPECT_EQ(t.services.openedUrls, (std::vector<std::string>{"file:///usr/share/zorblet/PrivacyPolicy.html",
                                                               "file:///usr/share/zorblet/TermsOfUse.html",
                                                               "https://legal.zorblet.example/terms-of-use"}));
    // Other lines may be in the log as well, so the two messages are searched for and not compared
    // by position.
    std::vector<std::string> lines;
    for (auto& l : e.log.Lines()) lines.push_back(l.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Open Privacy"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Open TermsOfUse"), lines.end());
}

TEST_F(LegalButtonsTest, TheWebViewsSetUpTheirCallBackOpenTheirPageAndShowWhatComesBack) {
    // No button has been pressed yet: both registrations are made while the components start, in
    // the order they were created.
    EXPECT_EQ(t.services.webViewCalls,
              (std::vector<std::string>{"SetupCallBack WebViewPrivacy CallBack Calling back from Android",
                                        "SetupCallBack WebViewTerms CallBack Calling back from Android"}));
    privacy->CallWebView();
    terms->CallWebView();
    // Entries 0 and 1 are the registrations, so the two presses land at 2 and 3.
    EXPECT_EQ(t.services.webViewCalls[2], "OpenWebView https://legal.zorblet.example/privacy-policy");
    EXPECT_EQ(t.services.webViewCalls[3], "OpenWebView https://legal.zorblet.example/terms-of-use");
    EXPECT_EQ(e.log.Lines().back().text, "Call WebView");
    // The native side answers by object and method name.
    ASSERT_TRUE(SendTextMessage(e, "WebViewTerms", "CallBack", "Calling back from Android"));
    EXPECT_EQ(context->text(), "Calling back from Android");
}
