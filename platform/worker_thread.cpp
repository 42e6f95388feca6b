#include "platform/worker_thread.h"

#include <csignal>
#include <initializer_list>

void* WorkerThread::Run(void* self) {
    auto* t = static_cast<WorkerThread*>(self);
    t->body_(t->argument_);
    return nullptr;
}

bool WorkerThread::Start(void (*body)(void*), void* argument) {
    if (started_) return false;
    body_ = body;
    argument_ = argument;
    // The new thread starts with the signal mask of the one that makes it:
    // blocked while it is made, the ending signals are then only ever taken
    // by the program's thread, whose handler removes its pending files.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, s);
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    started_ = pthread_create(&thread_, nullptr, &WorkerThread::Run, this) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started_;
}

void WorkerThread::Join() {
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

WorkSignal::WorkSignal() {
    pthread_mutex_init(&mutex_, nullptr);
    pthread_cond_init(&condition_, nullptr);
}

WorkSignal::~WorkSignal() {
    pthread_cond_destroy(&condition_);
    pthread_mutex_destroy(&mutex_);
}
