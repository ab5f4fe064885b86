// A SQLite file layer over the default one that fails chosen writes or syncs, so tests can see
// what the progress store does when the disk fails under it.
//
// Calls are counted across every file opened through the layer, from the latest FailCalls() or
// Disarm(). Thread-safe (the store's background flusher goes through it too).
#pragma once

class FaultInjectingVfs {
public:
    enum class Call { Write, Sync };

    /// The name to open files with (ProgressStore::OpenOptions::vfsName).
    static constexpr const char* kName = "zorblet-fault-injecting";

    /// Registers the layer on first use.
    static FaultInjectingVfs& Get();

    /// Calls of kind `call` number `first` … `first + count - 1` (1-based, counted from now)
    /// return `error` (an SQLite result code) without touching the file.
    void FailCalls(Call call, int first, int count, int error);
    /// Stops failing and restarts the counts.
    void Disarm();

    int Calls(Call call) const;
    int Failures() const;

private:
    FaultInjectingVfs();
};
