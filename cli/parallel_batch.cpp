// Converts records on several threads in blocks, and hands on their output
// and messages in input order, byte for byte what one Batch would write.
#include "parallel_batch.h"

#include <algorithm>
#include <system_error>


namespace {

// Small blocks keep the threads evenly busy up to each Drain; a block takes
// tens of microseconds to convert, far more than handing it over.
constexpr std::size_t kBlockLines = 512;
constexpr std::size_t kBlockBytes = 32 * 1024;
// Room for one line at the longest without growing the block.
constexpr std::size_t kReservedRecordBytes = 1024 + 2;
// A block's output and messages start with this room and grow as they need.
constexpr std::size_t kBlockOutputBytes = 64 * 1024;
constexpr std::size_t kBlockMessageBytes = 4 * 1024;

}  // namespace

struct ParallelBatch::Block {
    enum class State { Filling, Queued, Converting, Done };
    struct Entry {
        std::size_t offset;
        std::size_t size;
        std::size_t endingSize;  // the ending's bytes follow the record's
        std::uint64_t number;
        bool tooLong;
        bool continues;
        bool continuation;
        bool hasFields;  // a CSV record's two fields are next in fields
    };

    State state = State::Filling;
    std::vector<char> text;  // the records, each followed by its ending
    std::vector<Entry> entries;
    std::vector<CsvSpan> fields;  // kept apart, so that lines take no room for them
    OutputBuffer records{kBlockOutputBytes};
    OutputBuffer messages{kBlockMessageBytes};
};

// A thread's record converter.
class ParallelBatch::Converter {
public:
    explicit Converter(std::unique_ptr<RecordConverter> converter) : converter_(std::move(converter)) {}

    RecordConverter* get() const { return converter_.get(); }

    // Writes the block's records and messages into the block.
    void Convert(Block& block) {
        const CsvSpan* fields = block.fields.data();
        for (const Block::Entry& entry : block.entries) {
            const char* data = block.text.data() + entry.offset;
            converter_->Convert({data, entry.size, data + entry.size, entry.endingSize, entry.number, entry.tooLong,
                                 entry.continues, entry.continuation, entry.hasFields ? fields : nullptr},
                                block.records, block.messages);
            if (entry.hasFields) fields += 2;
        }
    }

private:
    std::unique_ptr<RecordConverter> converter_;
};

ParallelBatch::ParallelBatch(OutputBuffer& out, OutputBuffer& errors, const MakeConverter& makeConverter,
                             unsigned threads)
    : out_(out), errors_(errors) {
    threads = std::clamp(threads, 1u, kMaxThreads);
    own_ = std::make_unique<Converter>(makeConverter());
    if (threads > 1) StartThreads(makeConverter, threads);
    // Without other threads a record goes from the reader's buffer straight
    // into the output.
    if (threads_.empty()) direct_ = own_->get();
}

void ParallelBatch::StartThreads(const MakeConverter& makeConverter, unsigned threads) {
    // Room for each thread to convert one block while the next waits.
    blocks_.resize(2 * threads + 1);
    for (Block& block : blocks_) {
        block.text.reserve(kBlockBytes + kReservedRecordBytes);
        block.entries.reserve(kBlockLines);
    }
    for (unsigned i = 1; i < threads; ++i) {
        converters_.push_back(std::make_unique<Converter>(makeConverter()));
        try {
            threads_.emplace_back(&ParallelBatch::Work, this, converters_.back().get());
        } catch (const std::system_error&) {
            // Where the system allows fewer threads, the ones there are do the work.
            converters_.pop_back();
            break;
        }
    }
}

ParallelBatch::~ParallelBatch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void ParallelBatch::Queue(const Record& record) {
    Block* block = &blocks_[fill_];
    std::size_t size = record.size + record.endingSize;
    if (block->entries.size() == kBlockLines || (!block->entries.empty() && block->text.size() + size > kBlockBytes)) {
        Submit();
        block = &blocks_[fill_];
    }
    block->entries.push_back({block->text.size(), record.size, record.endingSize, record.number, record.tooLong,
                              record.continues, record.continuation, record.fields != nullptr});
    if (record.fields != nullptr) block->fields.insert(block->fields.end(), record.fields, record.fields + 2);
    block->text.insert(block->text.end(), record.data, record.data + record.size);
    block->text.insert(block->text.end(), record.ending, record.ending + record.endingSize);
}

void ParallelBatch::Drain() {
    if (!threads_.empty()) {
        if (!blocks_[fill_].entries.empty()) Submit();
        while (inFlight_ > 0) WriteNext();
    }
    out_.Flush();
}

// Queues the block being filled and frees the next one, writing out the
// oldest block when the ring is full.
void ParallelBatch::Submit() {
    Block& block = blocks_[fill_];
    {
        std::lock_guard<std::mutex> lock(mutex_);
        block.state = Block::State::Queued;
    }
    queued_.notify_one();
    ++inFlight_;
    fill_ = (fill_ + 1) % blocks_.size();
    if (inFlight_ == blocks_.size()) WriteNext();
}

void ParallelBatch::WriteNext() {
    Block& block = blocks_[write_];
    {
        std::unique_lock<std::mutex> lock(mutex_);
        while (block.state != Block::State::Done) {
            if (!ConvertQueued(*own_, lock)) done_.wait(lock);
        }
    }
    out_.WriteThrough(block.records.data(), block.records.size());
    // Every failed input has a message.
    if (block.messages.size() > 0) {
        anyFailed_ = true;
        errors_.WriteThrough(block.messages.data(), block.messages.size());
        errors_.Flush();
    }
    block.text.clear();
    block.entries.clear();
    block.fields.clear();
    block.records.Clear();
    block.messages.Clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        block.state = Block::State::Filling;
    }
    --inFlight_;
    write_ = (write_ + 1) % blocks_.size();
}

bool ParallelBatch::ConvertQueued(Converter& converter, std::unique_lock<std::mutex>& lock) {
    Block& block = blocks_[convert_];
    if (block.state != Block::State::Queued) return false;
    block.state = Block::State::Converting;
    convert_ = (convert_ + 1) % blocks_.size();
    lock.unlock();
    converter.Convert(block);
    lock.lock();
    block.state = Block::State::Done;
    done_.notify_all();
    return true;
}

void ParallelBatch::Work(Converter* converter) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (!ConvertQueued(*converter, lock)) queued_.wait(lock);
    }
}

unsigned DefaultThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads); }
