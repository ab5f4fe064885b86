// Progress store speed: reads, writes and the end-of-frame commit on a real file, and the worst
// store call the frame thread sees over a long run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "store/ProgressStore.h"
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

// The rest of a frame (physics, updates, drawing), so that frames come at a game's pace and not
// back to back: a busy wait of `microseconds`.
void RestOfTheFrame(std::chrono::microseconds microseconds) {
    const auto end = std::chrono::steady_clock::now() + microseconds;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Involuntary context switches of the calling thread so far: a call that spans one was stopped
// by the scheduler, not by the store.
long Preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Voluntary ones: the thread went to sleep itself (a lock taken, I/O waited for).
long Waits() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double Percentile(std::vector<float>& samples, double fraction) {
    if (samples.empty()) return 0;
    const auto at = samples.begin() + ptrdiff_t(fraction * double(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// The end of a frame that changed N keys: the one store call the frame thread makes for the
// disk. Frames come every 200 µs (a sixtieth of a second would take too long), time enough for
// the writer between two of them, as in the game.
void BM_EndOfFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    FileStore store;
    const auto& keys = GameKeys();
    const auto changed = size_t(state.range(0));
    std::vector<float> samples;
    samples.reserve(200'000);
    int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < changed; ++i) store->WriteInt(keys[i * 2], frame);
        const auto start = Clock::now();
        const bool saving = store->CommitFrame();
        const auto spent = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(spent);
        samples.push_back(float(spent * 1e6));
        if (!saving) state.SkipWithError(store.LastLogLine().c_str());
        RestOfTheFrame(std::chrono::microseconds(200));
    }
    state.counters["p50_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    state.counters["worst_us"] = Percentile(samples, 1.0);
}
BENCHMARK(BM_EndOfFrame)->Arg(5)->Arg(30)->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From the end of a frame until the frame is in the file (the writer's commit done): the time in
// which a kill loses that frame. Frames every millisecond.
void BM_EndOfFrameUntilCommitted(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    FileStore store;
    std::vector<float> samples;
    samples.reserve(20'000);
    // Above every value the store was filled with: each frame changes the key.
    int32_t frame = 1000;
    for (auto _ : state) {
        store->WriteInt("GameLevel", ++frame);
        const uint64_t committed = store->CommittedFrames();
        const auto start = Clock::now();
        store->CommitFrame();
        while (store->CommittedFrames() == committed) {
        }
        const auto spent = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(spent);
        samples.push_back(float(spent * 1e6));
        RestOfTheFrame(std::chrono::microseconds(1000));
    }
    state.counters["p50_us"] = Percentile(samples, 0.5);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    state.counters["worst_us"] = Percentile(samples, 1.0);
}
BENCHMARK(BM_EndOfFrameUntilCommitted)->Iterations(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 100,000 frames as the game runs them: many reads, values written back unchanged, a few real
// changes, the end of frame; the worst single store call, and the 99th percentile, are the
// figures. The argument is the rest of each frame in µs: 0 runs the frames back to back (a
// writer that cannot keep up: frames wait together and the queue fills), 250 gives the writer
// and the flusher (on its real one-second interval) a game's room between frames, compressed.
// A call over 100 µs in a frame where the scheduler stopped the thread is counted apart.
void BM_WorstFrameThreadCall(benchmark::State& state) {
    constexpr int kFrames = 100'000;
    using Clock = std::chrono::steady_clock;
    using Micro = std::chrono::duration<double, std::micro>;
    const std::chrono::microseconds rest(state.range(0));
    for (auto _ : state) {
        FileStore store;
        const auto& keys = GameKeys();
        std::vector<float> calls;
        calls.reserve(size_t(kFrames) * 50);
        Clock::duration worst{};
        Clock::duration worstEnd{};
        Clock::duration worstUnpreempted{};
        Clock::duration total{};
        int callsOver100us = 0;
        int preemptedCallsOver100us = 0;
        Clock::duration frameWorst{};
        int frameOver100us = 0;
        auto timed = [&](auto&& call) {
            const auto start = Clock::now();
            call();
            const auto spent = Clock::now() - start;
            frameWorst = std::max(frameWorst, spent);
            total += spent;
            frameOver100us += spent > std::chrono::microseconds(100) ? 1 : 0;
            calls.push_back(float(Micro(spent).count()));
            return spent;
        };
        int readsOver100us = 0;
        int framesThatWaited = 0;
        long preemptions = Preemptions(), waits = Waits();
        for (int frame = 1; frame <= kFrames; ++frame) {
            frameWorst = {};
            frameOver100us = 0;
            for (size_t i = 0; i < 40; ++i)
                readsOver100us += timed([&] { benchmark::DoNotOptimize(store->ReadInt(keys[i])); }) >
                                  std::chrono::microseconds(100);
            for (const char* key : {"playCount", "V4", "VB", "VG"})
                timed([&] { store->WriteInt(key, store->ReadInt(key)); });
            timed([&] { store->WriteFloat("coinsCount", store->ReadFloat("coinsCount") + 1.f); });
            if (frame % 3 == 0)
                for (const char* key : {"GameLevel", "gemsCount", "Lose", "eclairCount"})
                    timed([&] { store->WriteInt(key, frame); });
            worstEnd = std::max(worstEnd, timed([&] {
                if (!store->CommitFrame()) state.SkipWithError(store.LastLogLine().c_str());
            }));
            // Once a frame, outside the timed calls: did the scheduler stop this thread?
            const long now = Preemptions(), waitsNow = Waits();
            const bool preempted = now != preemptions;
            preemptions = now;
            framesThatWaited += waitsNow != waits;
            waits = waitsNow;
            worst = std::max(worst, frameWorst);
            callsOver100us += frameOver100us;
            if (preempted) {
                preemptedCallsOver100us += frameOver100us;
            } else {
                worstUnpreempted = std::max(worstUnpreempted, frameWorst);
            }
            if (rest.count() > 0) RestOfTheFrame(rest);
        }
        if (!store->Flush()) state.SkipWithError(store.LastLogLine().c_str());
        state.counters["worst_call_us"] = Micro(worst).count();
        state.counters["worst_end_of_frame_us"] = Micro(worstEnd).count();
        state.counters["worst_unpreempted_us"] = Micro(worstUnpreempted).count();
        state.counters["p99_call_us"] = Percentile(calls, 0.99);
        state.counters["calls_over_100us"] = callsOver100us;
        state.counters["preempted_over_100us"] = preemptedCallsOver100us;
        // A read is a lookup in memory: one this slow was the machine's, not the store's.
        state.counters["reads_over_100us"] = readsOver100us;
        // Frames in which the frame thread slept of itself: the store must never make it wait.
        state.counters["frames_that_waited"] = framesThatWaited;
        state.counters["store_us_per_frame"] = Micro(total).count() / kFrames;
        state.counters["frames_saved"] = double(store->CommittedFrames());
    }
}
BENCHMARK(BM_WorstFrameThreadCall)->Arg(0)->Arg(250)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace


