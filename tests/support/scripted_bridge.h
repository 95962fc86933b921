#pragma once
// The device bridge's outside services for tests, answered from tables: alerts and message
// boxes are answered at once (on the next drain of the game thread's queue, as a real one
// would answer later), album saves give the scripted word, HTTP answers come from a table by
// address. Every call is remembered.
#include "game/core/bridge_backend.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace bwtest {

class ScriptedHttp : public G::HttpClient {
public:
    // Answers by address; an address not in the table gets status 404.
    std::map<std::string, G::HttpResponse> answers;
    std::vector<std::string> requested;
    void get(const std::string& url, Callback callback) override;
};

class ScriptedBridge : public G::BridgeBackend {
public:
    struct Dialog {
        std::string title, message;
        std::vector<std::string> buttons;
    };
    std::string catalogueURL = "http://catalogue.test/apps?app=bw";
    // Answers to alerts in order; when empty, "alertViewYes".
    std::deque<std::string> alertAnswers;
    std::string albumAnswer = "saveToPhotosAlbumSuccess";
    // Where album saves are said to go; "" for a device's own album.
    std::string albumFolder;
    std::vector<Dialog> dialogs; // alerts and message boxes shown
    std::vector<std::string> openedURLs;
    std::vector<std::string> albumSaves;
    ScriptedHttp scriptedHttp;

    std::string moreGamesURL() override { return catalogueURL; }
    void startAlertView(const std::string& title, const std::string& message,
                        const std::string& firstButton, const std::string& secondButton,
                        AlertCallback callback) override;
    void messageBox(const std::string& title, const std::string& message, const std::string& button,
                    std::function<void()> onClosed) override;
    void openURL(const std::string& url) override { openedURLs.push_back(url); }
    void saveToPhotosAlbum(const std::string& imagePath, AlertCallback callback) override;
    std::string albumPlace() override { return albumFolder; }
    G::HttpClient& http() override { return scriptedHttp; }
};

} // namespace bwtest
