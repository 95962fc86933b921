/*
 * Stands in for the network and the system dialogs. Each call is recorded first and its answer is
 * chosen at once from the scripted values, but the callback is posted to the main-thread queue
 * instead of running inside the call. A test therefore sees the record straight away and the
 * answer only after that queue is drained.
 */
#include "tests/support/scripted_bridge.h"

#include "game/core/main_thread_queue.h"

namespace bwtest {

void ScriptedHttp::get(const std::string& url, Callback callback) {
    requested.push_back(url);
    G::HttpResponse response;
    if (auto it = answers.find(url); it != answers.end())
        response = it->second;
    else
        response.status = 404;
    G::mainThreadQueue().post([callback, response] {
        if (callback)
            callback(response);
    });
}

void ScriptedBridge::startAlertView(const std::string& title, const std::string& message,
                                    const std::string& firstButton, const std::string& secondButton,
                                    AlertCallback callback) {
    dialogs.push_back({title, message, {firstButton, secondButton}});
    std::string answer = "alertViewYes";
    // Scripted answers are used up front to back, one for each alert: with a single entry queued,
    // the second alert already gets "alertViewYes".
    if (!alertAnswers.empty()) {
        answer = alertAnswers.front();
        alertAnswers.pop_front();
    }
    G::mainThreadQueue().post([callback, answer] {
        if (callback)
            callback(answer);
    });
}

void ScriptedBridge::messageBox(const std::string& title, const std::string& message,
                                const std::string& button, std::function<void()> onClosed) {
    dialogs.push_back({title, message, {button}});
    G::mainThreadQueue().post([onClosed] {
        if (onClosed)
            onClosed();
    });
}

void ScriptedBridge::saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) {
    albumSaves.push_back(imagePath);
    // The word is copied now, so changing albumAnswer before the queue drains does not alter this
    // save's answer.
    G::mainThreadQueue().post([callback, answer = albumAnswer] {
        if (callback)
            callback(answer);
    });
}

} // namespace bwtest
