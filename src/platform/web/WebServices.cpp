/*
 * Provides the browser's side of opening addresses, HTTP requests, sharing and event logging, and
 * gathers these with the desktop services into one Services table. Calls cross into JavaScript
 * through EM_JS and EM_ASM, which receive pointers into the program's memory and read them before
 * returning. An HTTP request outlives its Get call: a heap-allocated Pending travels with the
 * fetch to Succeeded or Failed, and Finish posts the result to the engine. A flag shared with the
 * client decides whether the callback still runs.
 */
#include "platform/web/WebServices.h"
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Png.h"
#include "platform/desktop/DesktopUrlOpener.h"

// The page's side of sharing and of the game's own pages.
EM_JS(int, zorblet_share, (const char* textPtr, const uint8_t* png, int pngSize), {
    var text = UTF8ToString(textPtr);
    var files = [];
    if (pngSize > 0) files.push(new File([HEAPU8.slice(png, png + pngSize)], 'zorblet.png', { type: 'image/png' }));
    var data = { text: text, files: files };
    if (navigator.share && files.length && (!navigator.canShare || navigator.canShare(data))) {
        // The promise settles long after the return, so 1 means the sheet was asked for, not that
        // the player shared. Closing the sheet rejects the promise; the empty catch keeps that
        // from surfacing as an unhandled error.
        navigator.share(data).catch(function () { });
        return 1;
    }
    if (navigator.share && !files.length) { navigator.share({ text: text }).catch(function () { }); return 1; }
    // No share sheet (or none for files): the picture and the text are downloaded.
    function download(blob, name) {
        var a = document.createElement('a');
        a.href = URL.createObjectURL(blob);
        a.download = name;
        document.body.appendChild(a);
        a.click();
        a.remove();
        // The click only starts the download, so the blob's address must stay valid for a while
        // afterwards.
        setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
    }
    if (files.length) download(files[0], 'zorblet.png');
    download(new Blob([text], { type: 'text/plain;charset=utf-8' }), 'zorblet.txt');
    return 2;
});

// slice copies the bytes out of the program's memory; the caller's string is gone by the time the
// new tab reads the blob.
EM_JS(void, zorblet_open_page, (const char* bytes, int size, int html), {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: html ? 'text/html;charset=utf-8' : 'text/plain;charset=utf-8' });
    window.open(URL.createObjectURL(blob), '_blank', 'noopener');
});

// ---- addresses -------------------------------------------------------------------------------

bool WebUrlOpener::Open(const std::string& url) {
    if (DesktopUrlOpener::IsWebAddress(url)) {
        ++opened;
        // noopener: the new tab gets no handle on the game's page.
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        // With noopener window.open returns null even when a tab opens, so there is no outcome to
        // check: true means the browser was asked.
        return true;
    }
    // The game's own pages (the legal texts) are in its preloaded data folder: shown from there.
    if (auto file = DesktopUrlOpener::FileInFolder(url, m_dataFolder)) {
        std::ifstream in(*file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Reading through rdbuf() leaves the state of `in` untouched, so this catches a file that
        // failed to open. An empty file passes and shows as an empty page.
        if (!in && !in.eof()) {
            m_log.Warning("Not opened: " + url + " could not be read");
            return false;
        }
        const std::string body = text.str();
        const bool html = file->size() > 5 && (file->ends_with(".html") || file->ends_with(".htm"));
        ++opened;
        zorblet_open_page(body.data(), int(body.size()), html ? 1 : 0);
        return true;
    }
    m_log.Warning("Not opened: " + url + " (only web addresses and the game's own pages open)");
    return false;
}

// ---- HTTP ------------------------------------------------------------------------------------

struct WebHttpClient::Pending {
    // Usable only while *alive is true: the client keeps a reference to the engine, and nothing
    // here keeps the engine itself alive.
    Engine* engine;
    std::shared_ptr<bool> alive;
    std::string url;
    std::function<void(HttpResult)> done;
};

namespace {
// Takes over the fetch and its Pending and releases both. The result must already own its text,
// because closing the fetch frees the downloaded data.
void Finish(emscripten_fetch_t* fetch, HttpResult result) {
    auto* p = static_cast<WebHttpClient::Pending*>(fetch->userData);
    emscripten_fetch_close(fetch);
    // `done` runs at the start of a frame, as on the desktop; never once the client is gone.
    if (*p->alive) {
        Engine* engine = p->engine;
        auto done = std::move(p->done);
        auto alive = p->alive;
        engine->Post([alive, done = std::move(done), result = std::move(result)]() mutable {
            // Checked a second time because the client can be destroyed between the post and the
            // frame that runs it.
            if (*alive) done(std::move(result));
        });
    }
    delete p;
}

void Succeeded(emscripten_fetch_t* fetch) {
    // Exactly 4096 bytes are still accepted; 4097 are refused.
    if (fetch->numBytes > WebHttpClient::kMaxAnswerBytes) {
        Finish(fetch, HttpResult::Failure("the answer is over 4 KiB"));
        return;
    }
    // Built with an explicit length, so zero bytes inside the answer are kept.
    Finish(fetch, HttpResult::Answer(fetch->status, std::string(fetch->data, size_t(fetch->numBytes))));
}

void Failed(emscripten_fetch_t* fetch) {
    // Emscripten reports HTTP error statuses through onerror as well. A 404 therefore reaches
    // `done` as an answer with its status and body, while status 0 becomes a failure.
    if (fetch->status >= 100) {
        Finish(fetch, HttpResult::Answer(fetch->status, std::string(fetch->data ? fetch->data : "", size_t(fetch->numBytes))));
        return;
    }
    // No status: no connection, a refusal by the browser (another origin without
    // Access-Control-Allow-Origin) or the time limit.
    Finish(fetch, HttpResult::Failure(fetch->readyState < 4 || fetch->status == 0 ? "no answer (unreachable, refused or timed out)"
                                                                                  : "the request failed"));
}

}  // namespace

WebHttpClient::WebHttpClient(Engine& engine) : m_engine(engine), m_alive(std::make_shared<bool>(true)) {}

// Requests in flight are not cancelled; they run to their end and their results are dropped. The
// flag is shared, so it can still be read after the client is gone.
WebHttpClient::~WebHttpClient() { *m_alive = false; }

void WebHttpClient::Get(const std::string& url, std::function<void(HttpResult)> done) {
    if (!DesktopUrlOpener::IsWebAddress(url)) {
        auto alive = m_alive;
        // Even a refused address is answered through Post, so `done` does not run inside Get and
        // callers can rely on one order of events.
        m_engine.Post([alive, done = std::move(done), url] {
            if (*alive) done(HttpResult::Failure("not a web address: " + url));
        });
        return;
    }
    emscripten_fetch_attr_t attr;
    // Fills the whole structure with defaults, so it must come before the fields are set.
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    // Has the body collected in memory, where Succeeded reads it from fetch->data.
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.onsuccess = Succeeded;
    attr.onerror = Failed;
    attr.userData = new Pending{&m_engine, m_alive, url, std::move(done)};
    emscripten_fetch(&attr, url.c_str());
}

// ---- sharing ---------------------------------------------------------------------------------

bool WebShareSheet::Share(const std::string& text, const Image* picture) {
    // Stays empty without a picture; the size of 0 then tells zorblet_share to send the text
    // alone.
    std::vector<uint8_t> png;
    if (picture) png = Png::Encode(*picture);
    // navigator.share needs a user gesture; the game shares from a tap, so it has one.
    const int handed = zorblet_share(text.c_str(), png.data(), int(png.size()));
    m_log.Info(handed == 1 ? "Shared through the browser's share sheet" : "Shared as downloaded files");
    return handed > 0;
}

// ---- analytics -------------------------------------------------------------------------------

void WebAnalytics::CustomEvent(const std::string& name) {
    ++sent;
    EM_ASM({ console.debug('zorblet analytics: ' + UTF8ToString($0)); }, name.c_str());
}

// ---- all of them -----------------------------------------------------------------------------

WebServices::WebServices(Engine& engine, const std::string& dataFolder)
    : device(engine.log, dataFolder),
      urls(engine.log, dataFolder),
      http(engine),
      video(engine),
      dialog(engine),
      sharing(engine.log),
      webView(engine, urls) {}

// The table holds pointers into this object, with `device` filling three roles, so the WebServices
// must outlive every user of the result.
Services WebServices::AsServices() {
    Services s;
    s.network = &device;
    s.vibration = &device;
    s.device = &device;
    s.urls = &urls;
    s.http = &http;
    s.video = &video;
    s.dialog = &dialog;
    s.share = &sharing;
    s.webView = &webView;
    s.analytics = &analytics;
    return s;
}
