/*
 * Turns utterances into sound: a worker thread synthesises with espeak-ng while the main thread
 * plays the samples as they come. A synthesizer hands its next utterance to the shared engine
 * together with a run, the object both threads use. The synthesis callback appends samples to the
 * run and posts a pump to the scheduler. The pump plays what is pending, and the end of each sound
 * pumps again until the run is done and drained; then the next utterance starts. Stopping detaches
 * the synthesizer from its run, so late samples and callbacks of that run find no match and are
 * ignored.
 */
#include "Platform/EspeakSpeechService.h"

#include "Platform/Localization.h"
#include "Platform/Log.h"
#include "Platform/Scheduler.h"
#include "Platform/SoundOutput.h"
#include "Platform/SpeechVoicePreferences.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace Platform {

namespace {

// One utterance on its way from the engine to the sound output.
struct EspeakRun {
    // Set on the synthesizer's side without the mutex and polled by the worker, hence atomic.
    std::atomic<bool> cancelled{false};
    std::mutex mutex;  // guards the fields below
    std::vector<float> pending;
    // True once no more samples will come; samples may still be pending then, so the utterance
    // ends only when both conditions are met.
    bool done = false;
    bool failed = false;
    // The worker sets it before synthesis, and so before the first notify for samples; a run whose
    // engine did not start keeps this default.
    int sampleRate = 22050;
    // Set before the run is submitted and left unchanged afterwards, so the worker may call it
    // without the lock.
    std::function<void()> notify;  // asks the main queue to take what is pending
};

// The run the worker is synthesising; only the worker touches it.
EspeakRun* gEspeakCurrentRun = nullptr;

// Runs on the worker, inside espeak_Synth. Returning 0 lets the synthesis go on, 1 ends it.
// Samples are scaled to floats from -1 up to just under 1: 16384 becomes 0.5 and -32768 becomes
// -1.
int espeakSynthCallback(short* wav, int sampleCount, espeak_EVENT*) {
    EspeakRun* run = gEspeakCurrentRun;
    if (!run) return 0;
    if (run->cancelled.load()) return 1;  // aborts the synthesis
    if (wav && sampleCount > 0) {
        bool wasEmpty = false;
        {
            std::lock_guard lock(run->mutex);
            wasEmpty = run->pending.empty();
            run->pending.reserve(run->pending.size() + std::size_t(sampleCount));
            for (int i = 0; i < sampleCount; ++i) run->pending.push_back(float(wav[i]) / 32768.0f);
        }
        // One notify is enough until the pending samples are taken, since a pump takes all of them
        // at once. If the pump finds a sound still playing it leaves them, and the end of that
        // sound pumps again.
        if (wasEmpty) run->notify();
    }
    return 0;
}

// "en-us" → "en-US", "cmn-latn-pinyin" → "cmn-Latn-pinyin".
QString espeakLocaleFromLanguage(const QString& language) {
    // The first part and parts with non-letters go to lower case, two letters to upper case, four
    // letters to title case; other parts stay as they are. So "en-gb-x-rp" gives "en-GB-x-RP", and
    // "es-419" is unchanged.
    QStringList parts = language.split(u'-');
    for (int i = 0; i < parts.size(); ++i) {
        QString& part = parts[i];
        const bool letters = std::all_of(part.begin(), part.end(), [](QChar c) { return c.isLetter(); });
        if (i == 0 || !letters) part = part.toLower();
        else if (part.size() == 2) part = part.toUpper();
        else if (part.size() == 4) part = part.left(1).toUpper() + part.mid(1).toLower();
    }
    return parts.join(u'-');
}

// The process's one espeak engine and the worker thread that makes every
// espeak call.
class EspeakEngine {
public:
    static EspeakEngine& shared() {
        static EspeakEngine engine;
        return engine;
    }

    // The worker leaves its loop only when the queue is empty, so the join also waits for jobs
    // that were queued before quitting.
    ~EspeakEngine() {
        {
            std::lock_guard lock(_mutex);
            _quitting = true;
        }
        _wake.notify_all();
        if (_worker.joinable()) _worker.join();
    }

    // The worker thread starts with the first job. That happens under the lock, so two callers at
    // once cannot start two threads.
    void submit(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            if (!_worker.joinable()) _worker = std::thread([this] { work(); });
            _jobs.push_back(std::move(job));
        }
        _wake.notify_all();
    }

    // Checking the queue alone would not do: a running job has already left it, and _busy stands
    // for that one.
    void waitUntilIdle() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

    // The first call blocks until the worker has started the engine and listed its voices; later
    // calls return a copy of that list. It must not be the worker that makes the first call, as it
    // would wait for a job behind its own.
    std::vector<SpeechVoice> voices() {
        {
            std::lock_guard lock(_mutex);
            if (_listed) return _voices;
        }
        std::promise<void> listed;
        auto future = listed.get_future();
        submit([this, &listed] {
            start();
            listed.set_value();
        });
        future.wait();
        std::lock_guard lock(_mutex);
        return _voices;
    }

    // Worker only: speaks one utterance into run.
    void synthesize(const std::shared_ptr<EspeakRun>& run, const SpeechUtterance& utterance, const QString& language) {
        // Each way out of synthesize goes through here once. The notify is needed even without new
        // samples, because a pump has to see done for the utterance to end.
        auto finish = [&](bool failed) {
            {
                std::lock_guard lock(run->mutex);
                run->done = true;
                run->failed = failed;
            }
            run->notify();
        };
        if (!start()) return finish(true);
        if (run->cancelled.load()) return finish(false);
        run->sampleRate = _sampleRate;
        const QString voice = voiceFor(utterance.voiceIdentifier, language);
        // An empty name means no installed voice fits, and the engine's current voice is left in
        // place. A voice that fails to load is logged, and synthesis still goes ahead.
        if (!voice.isEmpty() && espeak_SetVoiceByName(voice.toUtf8().constData()) != EE_OK)
            BVLOG_ERROR() << "Speech: espeak-ng could not load the voice " << voice;
        const auto input = EspeakSpeechService::engineInputFor(utterance);
        // The callback has no other way to reach the run. A bare pointer is enough, as the job
        // holds the run until synthesis returns.
        gEspeakCurrentRun = run.get();
        // The size includes the terminating zero. The engine runs in synchronous mode, so the
        // callback has had its samples by the time this returns and the current run can be
        // cleared.
        const espeak_ERROR result = espeak_Synth(input.bytes.constData(), std::size_t(input.bytes.size()) + 1, 0,
                                                 POS_CHARACTER, 0, input.flags, nullptr, nullptr);
        gEspeakCurrentRun = nullptr;
        // A cancelled run may make espeak report an error; that is a stop that was asked for, not
        // a failure.
        const bool failed = result != EE_OK && !run->cancelled.load();
        if (failed) BVLOG_ERROR() << "Speech: espeak-ng could not synthesise (" << int(result) << ")";
        finish(failed);
    }

private:
    EspeakEngine() = default;

    void work() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _quitting || !_jobs.empty(); });
            // The wait ends for a job or for quitting, so an empty queue here means quitting with
            // nothing left to do.
            if (_jobs.empty()) return;  // quitting
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            _busy = true;
            // The job runs unlocked, so that others can submit meanwhile and the job itself can
            // take the mutex, as start does.
            lock.unlock();
            job();
            lock.lock();
            _busy = false;
            if (_jobs.empty()) _idle.notify_all();
        }
    }

    // Worker only. Starts the engine once; false without voice data.
    bool start() {
        // A failed start is remembered as well: it is not tried again, and each later utterance
        // fails at once.
        if (_started) return _available;
        _started = true;
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        // Synchronous output goes to the callback rather than to an audio device, in buffers of 50
        // milliseconds.
        if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 50, nullptr);
        std::vector<SpeechVoice> listed;
        if (status != ENS_OK) {
            char message[256] = {};
            espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
            BVLOG_ERROR() << "Speech: espeak-ng has no voice data, so there are no voices: " << message;
            espeak_ng_ClearErrorContext(&context);
        } else {
            _available = true;
            espeak_SetSynthCallback(espeakSynthCallback);
            _sampleRate = espeak_ng_GetSampleRate();
            const espeak_VOICE** voices = espeak_ListVoices(nullptr);
            // The list ends with a null pointer.
            for (int i = 0; voices && voices[i]; ++i) {
                const espeak_VOICE* voice = voices[i];
                if (!voice->identifier || !voice->name || !voice->languages) continue;
                const QString identifier = QString::fromUtf8(voice->identifier);
                if (identifier.startsWith(QStringLiteral("mb/"))) continue;  // needs an engine this system lacks
                SpeechVoice entry;
                entry.identifier = identifier;
                entry.name = QString::fromUtf8(voice->name);
                // The languages field starts with a priority byte, which + 1 skips, and the first
                // language name ends with a zero. A byte 5 followed by "en-us" gives "en-US";
                // further languages of the voice are not read.
                entry.locale = espeakLocaleFromLanguage(QString::fromUtf8(voice->languages + 1));
                entry.demoText = localized("speech.voice.demoText").arg(entry.name);
                listed.push_back(std::move(entry));
            }
        }
        // The list is built without the lock and published here in one step. Only the worker
        // writes _voices, so voiceFor can read it on the worker unlocked, while voices() on other
        // threads needs the lock.
        std::lock_guard lock(_mutex);
        _voices = std::move(listed);
        _listed = true;
        return _available;
    }

    // Worker only: the voice asked for when installed, else the first of the language.
    QString voiceFor(const QString& identifier, const QString& language) const {
        // For "en_US" the wanted code is "en-us". A voice with locale "en-US" wins wherever it
        // stands in the list; failing that, the first voice whose language code is "en" is taken,
        // and without one the result is empty.
        const QString wanted = language.toLower().replace(u'_', u'-');
        const SpeechVoice* sameCode = nullptr;
        for (const SpeechVoice& voice : _voices) {
            if (!identifier.isEmpty() && voice.identifier == identifier) return identifier;
        }
        for (const SpeechVoice& voice : _voices) {
            if (voice.locale.toLower() == wanted) return voice.identifier;
            if (!sameCode && voice.languageCode() == wanted.section(u'-', 0, 0)) sameCode = &voice;
        }
        return sameCode ? sameCode->identifier : QString();
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false;
    bool _quitting = false;
    // Also true after a failed start, with an empty list, so voices() does not wait again.
    bool _listed = false;
    std::vector<SpeechVoice> _voices;
    std::thread _worker;
    // Worker only.
    bool _started = false;
    bool _available = false;
    int _sampleRate = 22050;
};

// Speaks its utterances one after another. _run is set while one is under way, and _current is
// then that utterance; those waiting are in _queue. Its state belongs to the main thread. It has
// to be owned by a shared_ptr, since callbacks hold weak references to it.
class EspeakSynthesizer final : public SpeechSynthesizer, public std::enable_shared_from_this<EspeakSynthesizer> {
public:
    EspeakSynthesizer(Scheduler& scheduler, SoundOutput& output) : _scheduler(scheduler), _output(output) {}

    // Ends the synthesis and the sound without telling about unfinished utterances. Callbacks
    // still queued find their weak reference expired and do nothing.
    ~EspeakSynthesizer() override {
        if (_run) _run->cancelled = true;
        if (_playing) _output.stop(_playing);
    }

    void speak(SpeechUtterance utterance) override {
        _queue.push_back(std::move(utterance));
        // With a run under way nothing is started here: pump starts the next utterance when the
        // current one ends.
        if (!_run) startNext();
    }

    void stop() override {
        std::vector<SpeechUtterance> ended;
        if (_run) {
            _run->cancelled = true;
            // Dropping the run is what makes pumps and sound callbacks already on their way return
            // early, as they compare their run with _run.
            _run.reset();
            ended.push_back(_current);
        }
        if (_playing) {
            const auto playing = _playing;
            _playing = 0;
            _output.stop(playing);
        }
        for (auto& queued : _queue) ended.push_back(std::move(queued));
        _queue.clear();
        std::weak_ptr<EspeakSynthesizer> weak = weak_from_this();
        // The ends are posted rather than told from inside stop, the current utterance first and
        // then the queue in its order, each as not completed.
        for (auto& utterance : ended)
            _scheduler.post([weak, utterance] {
                if (auto self = weak.lock()) self->tellDidFinish(utterance, false);
            });
    }

    bool isSpeaking() const override { return _run || !_queue.empty(); }

private:
    void startNext() {
        if (_queue.empty()) return;
        _current = std::move(_queue.front());
        _queue.pop_front();
        // The voice preferences are read here, on the main thread.
        QString language = SpeechVoicePreferences::currentSystemLanguage();
        // The chosen voice goes into a copy, so that _current, which is reported at the end, stays
        // as the caller gave it.
        SpeechUtterance utterance = _current;
        if (utterance.voiceIdentifier.isEmpty())
            utterance.voiceIdentifier = SpeechVoicePreferences::voiceIdentifier(language).value_or(QString());
        auto run = std::make_shared<EspeakRun>();
        _run = run;
        std::weak_ptr<EspeakSynthesizer> weak = weak_from_this();
        // notify runs on the worker, where this synthesizer may already be gone, so it captures
        // the scheduler itself and not this.
        Scheduler* scheduler = &_scheduler;
        // The run owns notify; a strong reference in it would keep the run alive forever.
        std::weak_ptr<EspeakRun> weakRun = run;
        run->notify = [scheduler, weak, weakRun] {
            scheduler->post([weak, weakRun] {
                auto self = weak.lock();
                auto run = weakRun.lock();
                if (self && run) self->pump(run);
            });
        };
        // The job shares ownership of the run, so the worker can go on writing to it after a stop
        // or after the synthesizer is gone.
        EspeakEngine::shared().submit(
            [run, utterance, language] { EspeakEngine::shared().synthesize(run, utterance, language); });
    }

    // Main thread: plays what the engine made since the last sound started,
    // and ends the utterance once all of it has played.
    void pump(const std::shared_ptr<EspeakRun>& run) {
        // Ignores a run that was stopped or replaced. While a sound plays, the samples are left
        // pending, as its callback pumps again.
        if (run != _run || _playing) return;
        SoundBuffer sound;
        bool done = false;
        bool failed = false;
        {
            std::lock_guard lock(run->mutex);
            // The swap leaves pending empty, which makes the next samples notify again. Samples
            // and done are read under one lock, so done with no samples really means that
            // everything was taken.
            sound.samples.swap(run->pending);
            sound.sampleRate = run->sampleRate;
            done = run->done;
            failed = run->failed;
        }
        if (!sound.samples.empty()) {
            std::weak_ptr<EspeakSynthesizer> weak = weak_from_this();
            _playing = _output.play(std::move(sound), [weak, run](const SoundResult& result) {
                auto self = weak.lock();
                if (!self || run != self->_run) return;
                self->_playing = 0;
                if (result.outcome == SoundResult::Failed) {
                    BVLOG_ERROR() << "Speech: the sound output failed: " << result.error;
                    std::lock_guard lock(run->mutex);
                    run->failed = true;
                }
                self->pump(run);
            });
            return;
        }
        if (!done) return;
        // The order matters: startNext overwrites _current, so the finished utterance is copied
        // first. The next one is already under way when the end is told, so a speak() made from
        // there queues behind it.
        _run.reset();
        const SpeechUtterance finished = _current;
        startNext();
        tellDidFinish(finished, !failed);
    }

    Scheduler& _scheduler;
    SoundOutput& _output;
    std::deque<SpeechUtterance> _queue;
    SpeechUtterance _current;
    std::shared_ptr<EspeakRun> _run;
    // 0 while nothing plays.
    SoundOutput::PlaybackId _playing = 0;
};

} // namespace

EspeakSpeechService::EspeakSpeechService(Scheduler& scheduler, SoundOutput& output)
    : _scheduler(scheduler), _output(output) {}

EspeakSpeechService::~EspeakSpeechService() = default;

std::vector<SpeechVoice> EspeakSpeechService::voices() { return EspeakEngine::shared().voices(); }

std::shared_ptr<SpeechSynthesizer> EspeakSpeechService::makeSynthesizer() {
    // make_shared is required here: without a shared owner weak_from_this would give an empty
    // reference and no callback would reach the synthesizer.
    return std::make_shared<EspeakSynthesizer>(_scheduler, _output);
}

void EspeakSpeechService::waitUntilIdle() { EspeakEngine::shared().waitUntilIdle(); }

EspeakSpeechService::EngineInput EspeakSpeechService::engineInputFor(const SpeechUtterance& utterance) {
    EngineInput input;
    input.flags = espeakCHARS_UTF8;
    // A phonetic transcription takes precedence; the text is then not spoken.
    if (utterance.phonetic.isEmpty()) {
        input.bytes = utterance.text.toUtf8();
    } else {
        input.bytes = "[[" + espeakPhonemesFromIpa(utterance.phonetic).toUtf8() + "]]";
        input.flags |= espeakPHONEMES;
    }
    return input;
}

} // namespace Platform
