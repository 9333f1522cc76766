#pragma once
// What one level leaves to the next in a session: the colour generator's run, the latch of the
// lost-balls offer and the ruby pickup switch. A journal keeps it so that a level replays as it
// was played after others; a measuring run starts every game from the fresh values, so a game's
// result does not depend on the games played before it in the same process.
struct CarriedPlayState {
    int lastSphere = 0;
    int sameSpheres = 0;
    int overnomore = 0;
    bool rubyFlag = true;

    /// The values live now.
    static CarriedPlayState Capture();
    /// Makes these the live values.
    void Restore() const;

    bool operator==(const CarriedPlayState&) const = default;
};
