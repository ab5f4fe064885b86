// The legal pages in the phone's in-app web view (WebViewPrivacy, WebViewTerms): when it starts
// the component tells the native side to send its messages here; the view's messages land in
// `Context`.
#pragma once
#include <string>
#include "platform/Component.h"

class TextLabel;

class LegalWebView : public Component {
public:
    static constexpr const char* kCallBackText = "Calling back from Android";

    std::string URL;
    TextLabel* Context = nullptr;   ///< shows what the native side sends

    void Start() override;
    /// Button handler: shows `URL` in the web view.
    void CallWebView();
    /// Called by the native side with one text.
    void CallBack(const std::string& text);

protected:
    static ClassInfo InfoFor(std::string className);
};

class WebViewPrivacy : public LegalWebView {
public:
    WebViewPrivacy();
    const ClassInfo& Info() const override;
};

class WebViewTerms : public LegalWebView {
public:
    WebViewTerms();
    const ClassInfo& Info() const override;
};
