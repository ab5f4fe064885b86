#include "platform/desktop/DesktopHttpClient.h"
#include <cctype>
#include <httplib.h>
#include "platform/Engine.h"

DesktopHttpClient::DesktopHttpClient(Engine& engine) : m_engine(engine) {}

DesktopHttpClient::~DesktopHttpClient() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void DesktopHttpClient::Get(const std::string& url, std::function<void(HttpResult)> done) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
        m_queue.push_back({url, std::move(done)});
    }
    m_wake.notify_one();
}

void DesktopHttpClient::Work() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            r = std::move(m_queue.front());
            m_queue.pop_front();
        }
        HttpResult result = Fetch(r.url);
        std::lock_guard lock(m_mutex);
        if (m_stop) return;   // the engine may be going away: deliver nothing
        if (r.done) m_engine.Post([done = std::move(r.done), result = std::move(result)] { done(result); });
    }
}

HttpResult DesktopHttpClient::Fetch(const std::string& url) {
    HttpResult out;
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)) {
        out.error = "not an http(s) address: " + url.substr(0, 200);
        return out;
    }
    size_t pathStart = url.find('/', schemeEnd + 3);
    std::string origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= schemeEnd + 3) {
        out.error = "no host in " + url.substr(0, 200);
        return out;
    }
    httplib::Client client(origin);
    if (!client.is_valid()) {
        out.error = "unusable address " + origin;
        return out;
    }
    client.set_connection_timeout(kTimeoutSeconds, 0);
    client.set_read_timeout(kTimeoutSeconds, 0);
    client.set_write_timeout(kTimeoutSeconds, 0);
    client.set_follow_location(false);
    bool tooLong = false;
    std::string body;
    auto res = client.Get(path, [&](const char* data, size_t length) {
        if (body.size() + length > kMaxAnswerBytes) { tooLong = true; return false; }
        body.append(data, length);
        return true;
    });
    if (tooLong) {
        out.error = "answer longer than 64 KiB refused";
        return out;
    }
    if (!res) {
        out.error = httplib::to_string(res.error());
        return out;
    }
    return HttpResult::Answer(res->status, std::move(body));
}
