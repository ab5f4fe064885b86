// Progress store speed: reads, writes and the end-of-frame commit on a real file, and the worst
// store call the frame thread sees over a long run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ProgressStore.h"
#include "platform/Log.h"

namespace {

// The keys the game keeps, so the map has its real size.
const std::vector<std::string>& GameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            "GameLevel", "BarHealth", "Dommage", "Tuto", "Lose", "playCount", "coinsCount", "gemsCount",
            "autoCount", "coinsReward", "Total", "costBall", "costScie", "ballLevel", "levelBarBall", "index",
            "indexBall", "scieLevel", "levelBarScie", "indexS", "eclairLevel", "frozenLevel", "forceLevel",
            "levelBarEclair", "levelBarFrozen", "levelBarForce", "eclairForce", "frozenTime", "force",
            "eclairCount", "frozenCount", "forceCount", "timeLeft", "X2Active", "isActive", "start",
            "startDaily", "currentDay", "currentTimeHours", "currentTimeMinuts", "currentTimeSecond",
            "endTimeHours", "endTimeMinuts", "endTimeSecond", "prestigeCount", "prestigeCount0",
            "prestigeLevel", "prestigeReward", "V4", "VB", "VG", "DailyGift", "DailyReward", "isActiveADS",
            "like", "FacebookLike", "SecretDodo", "Mus", "Sound", "Vib", "popup"};
        for (int n = 1; n <= 19; ++n) {
            k.push_back("videosVue" + std::to_string(n));
            k.push_back("amisInvité" + std::to_string(n));
        }
        return k;
    }();
    return keys;
}

void FillWithGameKeys(ProgressStore& store) {
    int i = 0;
    for (const std::string& key : GameKeys()) store.WriteInt(key, ++i);
    store.WriteFloat("coinsCount", 1.5e12f);
}

// A store on a real file in a fresh folder, removed afterwards.
class FileStore {
public:
    explicit FileStore(std::chrono::milliseconds syncInterval = std::chrono::milliseconds(1000)) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorblet-bench-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) != nullptr ? pattern : "zorblet-bench";
        ProgressStore::OpenOptions options;
        options.syncInterval = syncInterval;
        m_store = ProgressStore::Open(m_folder + "/progress.db", &m_log, options).store;
        FillWithGameKeys(*m_store);
        m_store->Flush();
    }
    ~FileStore() {
        m_store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    ProgressStore& operator*() { return *m_store; }
    ProgressStore* operator->() { return m_store.get(); }
    /// The store's latest log line: why a commit failed.
    std::string LastLogLine() const { return m_log.Lines().empty() ? "" : m_log.Lines().back().text; }

private:
    Log m_log;
    std::string m_folder;
    std::unique_ptr<ProgressStore> m_store;
};

void BM_ReadFloat(benchmark::State& state) {
    auto store = ProgressStore::OpenInMemory();
    FillWithGameKeys(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->ReadFloat("coinsCount"));
}
BENCHMARK(BM_ReadFloat);

void BM_ReadIntOfANumberedKey(benchmark::State& state) {
    auto store = ProgressStore::OpenInMemory();
    FillWithGameKeys(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->ReadInt("amisInvité13"));
}
BENCHMARK(BM_ReadIntOfANumberedKey);

void BM_WriteUnchangedValue(benchmark::State& state) {
    auto store = ProgressStore::OpenInMemory();
    FillWithGameKeys(*store);
    store->CommitFrame();
    const int32_t value = store->ReadInt("gemsCount");
    for (auto _ : state) store->WriteInt("gemsCount", value);
}
BENCHMARK(BM_WriteUnchangedValue);

void BM_WriteChangedValue(benchmark::State& state) {
    auto store = ProgressStore::OpenInMemory();
    FillWithGameKeys(*store);
    float coins = 0.f;
    for (auto _ : state) store->WriteFloat("coinsCount", coins += 1.f);
}
BENCHMARK(BM_WriteChangedValue);

// A frame that changed N keys: the N writes and the commit of one transaction to the file.
// The game commits at most 60 frames a second and the flusher checkpoints once a second, so
// the WAL never holds more than about 60 frames; a Flush() every 60 frames (outside the timing)
// keeps it so here, where frames follow each other far faster than a second.
void BM_CommitFrameOfChangedKeys(benchmark::State& state) {
    constexpr int kFramesPerSecond = 60;
    FileStore store(std::chrono::hours(1));
    const auto& keys = GameKeys();
    const auto changed = size_t(state.range(0));
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < changed; ++i) store->WriteInt(keys[i * 2], frame);
        if (!store->CommitFrame()) state.SkipWithError(store.LastLogLine().c_str());
        if (frame % kFramesPerSecond == 0) {
            state.PauseTiming();
            store->Flush();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CommitFrameOfChangedKeys)->Arg(1)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_CommitFrameWithoutChange(benchmark::State& state) {
    FileStore store;
    for (auto _ : state) benchmark::DoNotOptimize(store->CommitFrame());
}
BENCHMARK(BM_CommitFrameWithoutChange);

void BM_FlushAfterAFrame(benchmark::State& state) {
    FileStore store;
    int32_t frame = 0;
    for (auto _ : state) {
        store->WriteInt("GameLevel", ++frame);
        if (!store->Flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_FlushAfterAFrame)->Unit(benchmark::kMicrosecond);

// 100,000 frames as the game runs them: many reads, values written back unchanged, a few real
// changes, the commit; the worst single store call is the figure. Frames follow each other
// without the 16 ms of the rest of a real frame, so the checkpoints are placed two ways:
//   argument 0: a checkpoint every 60 frames between two frames (timed apart), where the
//     flusher places it in the game: right after a commit, a frame ahead of the next one;
//   argument N: the flusher checkpoints every N ms while frames commit back to back, so each
//     checkpoint overlaps commits and the WAL never starts over: a stress case, far from play.
void BM_WorstFrameThreadCall(benchmark::State& state) {
    constexpr int kFrames = 100'000;
    constexpr int kFramesPerSecond = 60;
    using Clock = std::chrono::steady_clock;
    const bool checkpointBetweenFrames = state.range(0) == 0;
    for (auto _ : state) {
        FileStore store{std::chrono::milliseconds(checkpointBetweenFrames ? 3'600'000 : state.range(0))};
        const auto& keys = GameKeys();
        Clock::duration worst{};
        Clock::duration worstCommit{};
        Clock::duration total{};
        int callsOver100us = 0;
        auto timed = [&](auto&& call) {
            const auto start = Clock::now();
            call();
            const auto spent = Clock::now() - start;
            worst = std::max(worst, spent);
            total += spent;
            callsOver100us += spent > std::chrono::microseconds(100) ? 1 : 0;
            return spent;
        };
        for (int frame = 1; frame <= kFrames; ++frame) {
            for (size_t i = 0; i < 40; ++i)
                timed([&] { benchmark::DoNotOptimize(store->ReadInt(keys[i])); });
            for (const char* key : {"playCount", "V4", "VB", "VG"})
                timed([&] { store->WriteInt(key, store->ReadInt(key)); });
            timed([&] { store->WriteFloat("coinsCount", store->ReadFloat("coinsCount") + 1.f); });
            if (frame % 3 == 0)
                for (const char* key : {"GameLevel", "gemsCount", "Lose", "eclairCount"})
                    timed([&] { store->WriteInt(key, frame); });
            worstCommit = std::max(worstCommit, timed([&] {
                if (!store->CommitFrame()) state.SkipWithError(store.LastLogLine().c_str());
            }));
            if (checkpointBetweenFrames && frame % kFramesPerSecond == 0) store->Flush();
        }
        using Micro = std::chrono::duration<double, std::micro>;
        state.counters["worst_call_us"] = Micro(worst).count();
        state.counters["worst_commit_us"] = Micro(worstCommit).count();
        state.counters["calls_over_100us"] = callsOver100us;
        state.counters["store_us_per_frame"] = Micro(total).count() / kFrames;
    }
}
BENCHMARK(BM_WorstFrameThreadCall)->Arg(0)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace


