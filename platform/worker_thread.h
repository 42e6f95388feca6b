// A second thread of the program and the lock and signal that hand it work.
//
// Thin owners of the C library's threads (RAII: a started thread is joined
// when its owner goes).  The C++ library's thread and condition variable
// would do the same, but they sit far apart in the program's text, and each
// costs the run 64 KB of resident memory the first time it is called; the
// C library's are resident anyway.
#pragma once

#include <pthread.h>

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs body(argument) on a new thread; false when none could be made.
    // SIGINT, SIGTERM and SIGHUP stay with the program's thread.
    bool Start(void (*body)(void*), void* argument);
    bool Running() const { return started_; }
    // Waits for the thread to end; nothing when none was started.
    void Join();

private:
    static void* Run(void* self);

    pthread_t thread_{};
    bool started_ = false;
    void (*body_)(void*) = nullptr;
    void* argument_ = nullptr;
};

// A mutex with one condition to wait on.
class WorkSignal {
public:
    WorkSignal();
    ~WorkSignal();
    WorkSignal(const WorkSignal&) = delete;
    WorkSignal& operator=(const WorkSignal&) = delete;

    void Lock() { pthread_mutex_lock(&mutex_); }
    void Unlock() { pthread_mutex_unlock(&mutex_); }
    // With the lock held: releases it until woken, then holds it again.
    // Callers test their condition in a loop (wake-ups may be spurious).
    void Wait() { pthread_cond_wait(&condition_, &mutex_); }
    void WakeAll() { pthread_cond_broadcast(&condition_); }

private:
    pthread_mutex_t mutex_;
    pthread_cond_t condition_;
};

// Holds a WorkSignal's lock for a scope.
class WorkLock {
public:
    explicit WorkLock(WorkSignal& s) : signal_(s) { signal_.Lock(); }
    ~WorkLock() { signal_.Unlock(); }
    WorkLock(const WorkLock&) = delete;
    WorkLock& operator=(const WorkLock&) = delete;

private:
    WorkSignal& signal_;
};
