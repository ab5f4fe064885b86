#include "app/Options.h"
#include <cstdlib>
#include <cstring>
#include "core/Settings.h"

const char* UsageText() {
    return "usage: zorblet [options]\n"
           "       zorblet store dump | get KEY | set KEY int|float VALUE | erase-all [--store PATH]\n"
           "       zorblet time-service [--listen HOST:PORT]   (the date and time web service)\n"
           "\n"
           "  --help               show this text\n"
           "  --headless           run without a window (fixed 1/60 s frames)\n"
           "  --frames N           stop after N frames\n"
           "  --store PATH         the progress file (default: the user's data folder)\n"
           "  --memory-store       keep progress in memory only\n"
           "  --seed N             seed of every random draw (default 1)\n"
           "  --scene NAME         start a sandbox scene (demo) instead of the game\n"
           "  --script FILE        run an automation script against the game (- for stdin)\n"
           "  --record FILE        write the player's input as a replayable script\n"
           "  --screenshot FILE    save the last frame as a PNG\n"
           "  --autoplay           let the computer play through the player's input\n"
           "  --levels N           with --autoplay: stop after N levels passed\n"
           "  --soak               autoplay checking the game's invariants every frame\n"
           "  --bench reference    run the reference workload (--hud normal|all|off)\n"
           "  --size WxH           window size in pixels (default 540x960)\n"
           "  --time-url URL       ask this time service instead of the settings' one\n";
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    auto need = [&](int& i) -> const char* {
        if (i + 1 >= argc) { o.error = std::string(argv[i]) + " needs a value"; return nullptr; }
        return argv[++i];
    };
    auto number = [&](const char* s, long& out) {
        char* end = nullptr;
        long v = std::strtol(s, &end, 10);
        if (!s[0] || *end) { o.error = std::string("not a number: ") + s; return; }
        out = v;
    };
    int i = 1;
    if (argc > 1 && std::strcmp(argv[1], "store") == 0) {
        for (i = 2; i < argc; ++i) o.storeCommand.push_back(argv[i]);
        if (o.storeCommand.empty()) o.storeCommand.push_back("");
        return o;
    }
    if (argc > 1 && std::strcmp(argv[1], "time-service") == 0) {
        o.timeServiceCommand.push_back("time-service");
        for (i = 2; i < argc; ++i) o.timeServiceCommand.push_back(argv[i]);
        return o;
    }
    for (; i < argc && o.error.empty(); ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") { if ((v = need(i))) number(v, o.frames); }
        else if (a == "--levels") { if ((v = need(i))) number(v, o.levels); }
        else if (a == "--store") { if ((v = need(i))) o.storePath = v; }
        else if (a == "--memory-store") o.storeInMemory = true;
        else if (a == "--seed") { long s = 0; if ((v = need(i))) { number(v, s); o.seed = uint64_t(s); } }
        else if (a == "--scene") { if ((v = need(i))) o.scene = v; }
        else if (a == "--script") { if ((v = need(i))) o.script = v; }
        else if (a == "--record") { if ((v = need(i))) o.record = v; }
        else if (a == "--screenshot") { if ((v = need(i))) o.screenshot = v; }
        else if (a == "--bench") { if ((v = need(i))) o.bench = v; }
        else if (a == "--hud") { if ((v = need(i))) o.hud = v; }
        else if (a == "--time-url") {
            std::string why;
            if ((v = need(i)) && !Settings::ParseAddress(v, &why)) o.error = std::string("--time-url ") + v + ": " + why;
            else if (v) o.timeUrl = v;
        }
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--soak") o.soak = o.autoplay = true;
        else if (a == "--size") {
            if ((v = need(i))) {
                int w = 0, h = 0;
                if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 90 || h < 160) o.error = "--size wants WxH, e.g. 540x960";
                else { o.width = w; o.height = h; }
            }
        } else o.error = "unknown option " + a;
    }
    if (o.hud != "normal" && o.hud != "all" && o.hud != "off") o.error = "--hud is normal, all or off";
    return o;
}
