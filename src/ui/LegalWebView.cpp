/*
 * Links a button and a label to the native web view: Start registers this object as the receiver
 * of messages, CallWebView sends the URL out, and CallBack writes the text that comes back.
 * Without a web view service the calls to it are skipped.
 */
#include "ui/LegalWebView.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "ui/LegalPages.h"

ClassInfo LegalWebView::InfoFor(std::string className) {
    return ClassInfo{std::move(className), 0,
                     {Field("URL", &LegalWebView::URL), Field("Context", &LegalWebView::Context)},
                     {Method("CallWebView", &LegalWebView::CallWebView)},
                     {TextMethod("CallBack", &LegalWebView::CallBack)}};
}

void LegalWebView::Start() {
    // The receiver is given by object and method name, so "CallBack" must match the name
    // registered in InfoFor.
    if (WebViewBridge* view = engine().services.webView)
        view->Call("SetupCallBack", {gameObject().name(), "CallBack", kCallBackText});
}

void LegalWebView::CallWebView() {
    log().Info("Call WebView");
    if (WebViewBridge* view = engine().services.webView) view->Call("OpenWebView", {URL});
}

void LegalWebView::CallBack(const std::string& text) {
    if (TextLabel* label = Ref(Context)) label->SetText(text);
}

// A default set at construction; a later assignment to URL replaces it.
WebViewPrivacy::WebViewPrivacy() { URL = LegalPages::DefaultPrivacyPolicy(); }
const ClassInfo& WebViewPrivacy::Info() const {
    static const ClassInfo info = InfoFor("WebViewPrivacy");
    return info;
}

WebViewTerms::WebViewTerms() { URL = LegalPages::DefaultTermsOfUse(); }
const ClassInfo& WebViewTerms::Info() const {
    static const ClassInfo info = InfoFor("WebViewTerms");
    return info;
}
