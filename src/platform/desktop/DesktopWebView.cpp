/*
 * Answers the game's web-view calls by opening the page in the browser and sending back the
 * message registered earlier. SetupCallBack must come before OpenWebView for a message to be sent.
 */
#include "platform/desktop/DesktopWebView.h"
#include "platform/Engine.h"
#include "platform/TextMessage.h"

void DesktopWebView::Call(const std::string& function, const std::vector<std::string>& arguments) {
    if (function == "SetupCallBack" && arguments.size() == 3) {
        m_receiver = arguments[0];
        m_method = arguments[1];
        m_message = arguments[2];
        return;
    }
    if (function == "OpenWebView" && arguments.size() == 1) {
        m_engine.log.Info("Web view (in the browser): " + arguments[0].substr(0, 200));
        // A refused page, or one opened with no receiver set, sends no message.
        if (!m_urls.Open(arguments[0]) || m_receiver.empty()) return;
        // The receiver is looked up when the message is delivered: it may be gone by then.
        m_engine.Post([this, receiver = m_receiver, method = m_method, message = m_message] {
            if (!SendTextMessage(m_engine, receiver, method, message))
                m_engine.log.Warning("Web view: no active " + receiver + " takes " + method);
        });
        return;
    }
    m_engine.log.Warning("Web view: unknown call " + function + " with " + std::to_string(arguments.size()) + " arguments");
}
