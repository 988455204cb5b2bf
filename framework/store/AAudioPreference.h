#pragma once

namespace engine {
class UserDefault;
}

// The player's music and sound-effect volumes, kept in the engine's stored settings. A short-lived
// object: create one where it is needed.
class AAudioPreference {
public:
    static const char* const kMusicVolumeKey;   // "kestrune_music_volume_1318051325"
    static const char* const kSeVolumeKey;      // "kestrune_se_volume_1318051325"
    static constexpr float kDefaultVolume = 0.8f;

    explicit AAudioPreference(engine::UserDefault* storedSettings);
    virtual ~AAudioPreference();

    // Sets the audio player's music and effect volumes to the stored ones.
    void initializeVolumeWithStoredSettings();
    // Stores each volume that lies within 0.0 to 1.0 and flushes the stored settings in every case.
    void updateVolumeToStoredSettings(float musicVolume, float seVolume);
    float getMusicVolume() const;
    float getSeVolume() const;

private:
    engine::UserDefault* storedSettings;   // shared service, not owned
};
