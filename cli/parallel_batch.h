// Converts records on several threads in blocks, and hands on their output
// and messages in input order, byte for byte what one Batch would write.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "output_buffer.h"
#include "record.h"

class ParallelBatch {
public:
    using MakeConverter = std::function<std::unique_ptr<RecordConverter>()>;

    // threads counts the calling thread, which reads, writes and converts
    // whenever it would otherwise wait; threads - 1 more are started, each
    // with a converter of its own from makeConverter. On one thread each
    // record is converted at once, straight into the output.
    ParallelBatch(OutputBuffer& out, OutputBuffer& errors, const MakeConverter& makeConverter, unsigned threads);
    ~ParallelBatch();
    ParallelBatch(const ParallelBatch&) = delete;
    ParallelBatch& operator=(const ParallelBatch&) = delete;

    // Converts one record: at once on one thread, else queued as a copy.
    void Convert(const Record& record) {
        if (direct_ == nullptr) return Queue(record);
        if (direct_->Convert(record, out_, errors_)) return;
        anyFailed_ = true;
        errors_.Flush();
    }
    // Waits for every queued input, writes the records and messages, and
    // flushes the output: call it before anything that may wait for input.
    void Drain();
    bool anyFailed() const { return anyFailed_; }

private:
    struct Block;
    class Converter;

    void StartThreads(const MakeConverter& makeConverter, unsigned threads);
    void Queue(const Record& record);
    void Submit();
    void WriteNext();
    // With the lock held: converts the next queued block; false when none is queued.
    bool ConvertQueued(Converter& converter, std::unique_lock<std::mutex>& lock);
    void Work(Converter* converter);

    OutputBuffer& out_;
    OutputBuffer& errors_;
    std::vector<Block> blocks_;  // a ring, filled, converted and written in order
    std::size_t fill_ = 0;
    std::size_t convert_ = 0;
    std::size_t write_ = 0;
    std::size_t inFlight_ = 0;  // queued, converting or done, not yet written
    bool anyFailed_ = false;

    std::unique_ptr<Converter> own_;  // the calling thread's
    RecordConverter* direct_ = nullptr;  // own_'s, when no thread is started
    std::vector<std::unique_ptr<Converter>> converters_;  // one per started thread
    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable done_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Beyond this the one thread that reads and writes is the limit.
constexpr unsigned kMaxThreads = 8;

// One per processor, at most kMaxThreads.
unsigned DefaultThreads();
