#pragma once
// A one-shot scene object that reads a catalogue file and hands its text to a callback, then
// destroys itself. It reads only game assets: an asset path ("Assets/...") or a "file:" address
// of a file inside the asset root, never a network address or a file elsewhere. A refused
// address or a failed read is logged as "error = <why>url=<address>" and the callback is not run.
#include "Engine/Scene/Behaviour.h"
#include <functional>
#include <optional>
#include <string>

class JsonFileLoader : public Engine::Behaviour {
public:
    using Callback = std::function<void(const std::string& text)>;

    void LoadTXTFileByName(Callback callback, const std::string& url);
    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;

    // The asset path an address names, or nothing (with the reason) when it is not inside the
    // asset root.
    static std::optional<std::string> ToAssetPath(const std::string& url, std::string* why);

private:
    void Finish();
    Callback _callback;
    int _request = 0;
};
