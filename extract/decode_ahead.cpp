#include "extract/decode_ahead.h"

#include <deque>
#include <memory>
#include <new>

#include "decoders/inflate.h"
#include "decoders/inflate_aside.h"
#include "extract/methods.h"
#include "platform/files.h"
#include "platform/worker_thread.h"
#include "state/decode_io.h"

namespace {

// Members are queued in batches: when fewer than kRefillBelow wait, up to
// kQueueLength are queued at once and the second thread woken once for all
// of them.  Waking a thread is a system call and a switch on the other
// processor; once per member it cost more than the decoding it moved.
// kQueuedBytes bounds the memory the queue holds.
constexpr std::size_t kQueueLength = 16;
constexpr std::size_t kRefillBelow = 4;
constexpr std::size_t kQueuedBytes = 1024 * 1024;

struct Job {
    const MemberHeader* member;
    DWORD size;  // the decoded size the header claims
    // Left uninitialised: the input is read over whole, the output written
    // over as far as it is kept.
    std::unique_ptr<unsigned char[]> input;   // the member's compressedSize bytes
    std::unique_ptr<unsigned char[]> output;  // size + 1 bytes (see InflateAside)
    DWORD inputSize = 0;
    bool started = false;  // taken by the second thread, or claimed back by the program
    bool done = false;
    bool sound = false;
};

DecodeAheadRun* g_run = nullptr;

bool Worth(const MemberHeader& m) {
    if (!m.selected || DecodingFor(m) != Decoding::Deflated) return false;
    return m.uncompressedSize > 0 && m.uncompressedSize <= DecodeAheadRun::kLargestAhead &&
           m.compressedSize > 0 && m.compressedSize <= DecodeAheadRun::kLargestAhead;
}

}  // namespace

// Jobs live in a deque: the second thread holds a reference to the job it
// decodes, which stays valid while jobs are added at the back and taken
// from the front (a job still being decoded is never taken off).  Every
// field of a job but its buffers is read and written under the lock; the
// buffers belong to the second thread from `started` to `done`.
struct DecodeAheadRun::Shared {
    WorkSignal signal;  // one condition for both sides: new work, a job done, the end
    std::deque<Job> jobs;
    bool stop = false;
    WorkerThread thread;
    // The second thread's window and tables, made here rather than there: a
    // thread that allocates gets a heap arena of its own.
    std::unique_ptr<unsigned char[]> block{new unsigned char[kDecodeBufferSize]};
    std::unique_ptr<InflateTableStorage> tables{new InflateTableStorage};

    Job* NextJob() {
        for (Job& j : jobs)
            if (!j.started) return &j;
        return nullptr;
    }

    static void Run(void* self) { static_cast<Shared*>(self)->Work(); }

    void Work() {
        WorkLock lock(signal);
        for (;;) {
            Job* job = nullptr;
            while (!stop && !(job = NextJob())) signal.Wait();
            if (stop) return;
            job->started = true;
            signal.Unlock();
            const bool sound = InflateAside(job->input.get(), job->inputSize, job->output.get(), job->size,
                                            block.get(), tables.get());
            signal.Lock();
            job->done = true;
            job->sound = sound;
            signal.WakeAll();
        }
    }
};

DecodeAheadRun::DecodeAheadRun(ArchiveRecord* archive) : archive_(archive) { g_run = this; }

DecodeAheadRun::~DecodeAheadRun() {
    g_run = nullptr;
    if (!shared_) return;
    {
        WorkLock lock(shared_->signal);
        shared_->stop = true;
        shared_->signal.WakeAll();
    }
    shared_->thread.Join();
}

void DecodeAheadRun::Before(int index) {
    if (queuedUpTo_ < index) queuedUpTo_ = index;
    std::size_t waiting = 0, bytes = 0;
    if (shared_) {
        WorkLock lock(shared_->signal);
        waiting = shared_->jobs.size();
        for (const Job& j : shared_->jobs) bytes += j.inputSize + j.size;
    }
    if (waiting >= kRefillBelow) return;
    std::deque<Job> batch;
    while (queuedUpTo_ + 1 < archive_->memberCount && waiting + batch.size() < kQueueLength &&
           bytes < kQueuedBytes) {
        const MemberHeader& m = archive_->members[++queuedUpTo_];
        if (!Worth(m)) continue;
        Job job{&m, m.uncompressedSize, {}, {}};
        try {
            if (!shared_) shared_ = std::make_unique<Shared>();
            job.input.reset(new unsigned char[m.compressedSize]);
            job.output.reset(new unsigned char[std::size_t{m.uncompressedSize} + 1]);
            job.inputSize = m.compressedSize;
        } catch (const std::bad_alloc&) {
            break;  // the members not queued are simply decoded in their turn
        }
        _llseek(archive_->fileHandle, static_cast<LONG>(m.dataOffset), SEEK_FROM_START);
        if (_lread(archive_->fileHandle, job.input.get(), m.compressedSize) != m.compressedSize) continue;
        bytes += job.inputSize + job.size;
        batch.push_back(std::move(job));
    }
    if (batch.empty()) return;
    if (!shared_->thread.Running() && !shared_->thread.Start(&Shared::Run, shared_.get())) {
        // No second thread to be had: every member is decoded in its turn.
        queuedUpTo_ = archive_->memberCount;
        return;
    }
    WorkLock lock(shared_->signal);
    for (Job& job : batch) shared_->jobs.push_back(std::move(job));
    shared_->signal.WakeAll();
}

bool DecodeAheadRun::Take(const MemberHeader* member, DecodedAhead* bytes) {
    if (!shared_) return false;
    WorkLock lock(shared_->signal);
    std::deque<Job>& jobs = shared_->jobs;
    bool queued = false;
    for (const Job& j : jobs) queued = queued || j.member == member;
    if (!queued) return false;
    // Jobs in front of this member's were for members that never came to be
    // decoded (skipped, refused, no file made): dropped, once the second
    // thread is through with them.
    while (jobs.front().member != member) {
        while (jobs.front().started && !jobs.front().done) shared_->signal.Wait();
        jobs.pop_front();
    }
    Job& job = jobs.front();
    // Not begun yet: decoding it here is sooner than waiting for it.
    if (!job.started) job.started = job.done = true;
    while (!job.done) shared_->signal.Wait();
    const bool sound = job.sound;
    if (sound) {
        bytes->data = std::move(job.output);
        bytes->size = job.size;
    }
    jobs.pop_front();
    return sound;
}

bool TakeDecodedAhead(const MemberHeader* member, DecodedAhead* bytes) {
    return g_run && g_run->Take(member, bytes);
}
