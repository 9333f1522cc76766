/*
 * Collects music, effect and button clips from the sound bank and writes each through one shared
 * lambda.
 */
#include "tools/AudioExport.h"

#include <filesystem>

#include "engine/audio/WavFile.h"
#include "services/audio/MusicTracks.h"
#include "services/audio/SoundBank.h"
#include "services/audio/SoundEffects.h"

std::vector<std::string> ExportSounds(const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    SoundBank& bank = SoundBank::Get();
    auto write = [&](const engine::ClipPtr& clip) {
        std::string path = (std::filesystem::path(dir) / (clip->name() + ".wav")).string();
        engine::WriteWav(*clip, path);
        // Recorded after the write, so a throw ends the export here and leaves the earlier files
        // on disk.
        paths.push_back(path);
    };
    for (const std::string& name : MusicTrackNames()) write(bank.MusicClip(name));
    // Pointers let the loop walk both lists without copying them.
    for (const auto* names : {&OtherSoundNames(), &ButtonSoundNames()})
        for (const std::string& name : *names) write(bank.EffectClip(name));
    return paths;
}
