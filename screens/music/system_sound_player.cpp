#include "screens/music/system_sound_player.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace music {

// The player's thread and what it shares with the player. The player only
// says what it wants (a file looping, or silence); the thread makes the
// system's calls one at a time, in order, the latest wish last, so a slow
// call never holds up the player and a stop is never overtaken by the start
// it ends.
struct SystemSoundPlayer::Worker {
    explicit Worker(SoundCall soundCall) : call(soundCall) {}

    void run();
    // Under the lock: a new wish, for the thread to carry out.
    void want(std::wstring path);

    const SoundCall call;
    std::mutex mutex;
    std::condition_variable changed;
    std::wstring wanted;         // the file to loop; empty for silence
    std::uint64_t wishes = 0;    // wishes made
    std::uint64_t fulfilled = 0; // wishes carried out, the last one included
    bool refused = false;        // the system could not play the latest wish
    bool ending = false;         // the player is going: silence, then stop
    bool ended = false;          // the thread has returned
};

void SystemSoundPlayer::Worker::want(std::wstring path) {
    wanted = std::move(path);
    ++wishes;
    refused = false;
    changed.notify_all();
}

void SystemSoundPlayer::Worker::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return fulfilled != wishes || ending; });
        if (fulfilled == wishes) // ending, and silent already
            break;
        const std::uint64_t wish = wishes;
        const std::wstring path = wanted;
        lock.unlock();
        bool played = true;
        if (path.empty())
            call(nullptr);
        else
            played = call(path.c_str());
        lock.lock();
        fulfilled = wish;
        if (wish == wishes)
            refused = !played;
    }
    ended = true;
    changed.notify_all();
}

SystemSoundPlayer::SystemSoundPlayer(SoundCall call) : worker_(std::make_shared<Worker>(call)) {
    // The thread holds the shared state too: should the system still be busy
    // with a file when the player goes, the thread is let go and finishes on
    // its own (see the destructor).
    std::thread([worker = worker_] { worker->run(); }).detach();
}

SystemSoundPlayer::~SystemSoundPlayer() {
    std::unique_lock lock(worker_->mutex);
    worker_->ending = true;
    worker_->want({});
    // A moment for the silence to be made; a file still being opened on a
    // slow share is not waited for: the thread stops its sound once it starts.
    worker_->changed.wait_for(lock, std::chrono::seconds(1), [this] { return worker_->ended; });
}

bool SystemSoundPlayer::play(const QString& path) {
    if (path.isEmpty())
        return false;
    const std::scoped_lock lock(worker_->mutex);
    worker_->want(path.toStdWString());
    return true;
}

void SystemSoundPlayer::stop() {
    const std::scoped_lock lock(worker_->mutex);
    if (!worker_->wanted.empty())
        worker_->want({});
}

bool SystemSoundPlayer::isPlaying() const {
    const std::scoped_lock lock(worker_->mutex);
    return !worker_->wanted.empty() && !worker_->refused;
}

} // namespace music
