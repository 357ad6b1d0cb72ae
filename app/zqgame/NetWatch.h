#pragma once
// The runner's side of the game server: when the connection went down and
// came back (each loss a warning in the log), a wait for the server's answer
// that does not spin, and the save that ends a run.
#include <string>
#include <vector>

namespace app {

class NetWatch {
public:
    // Call after each frame.
    void Observe();
    // Call after each frame when not paced to the wall clock. While the
    // server owes bytes, blocks for them (at most 5 ms of wall time a
    // frame, without spinning), so that the fast virtual clock never makes
    // the server seem to take ages, and a reply comes in the frame after it
    // was asked for: the same seed plays the same runs.
    void Settle();
    // Connected now.
    static bool Up();
    // The scene has a server connection, up or not.
    static bool Present();
    // "kept"; "lost at 95.3 s, back at 97.1 s; lost at 300.0 s, not back";
    // "never made" when no connection came up.
    std::string Story() const;
    bool EverLost() const { return !lost_.empty(); }
    // Up when last observed.
    bool WasUp() const { return up_; }

private:
    bool up_ = false;
    bool ever_ = false;
    std::vector<double> lost_, back_;
};

// The save at the end of a run: everything due goes to the server, and its
// "ok" is awaited for up to the quit box's bound in unscaled game time,
// frames running meanwhile with the play stopped (time scale 0). Stored: the server confirmed every record the game
// holds changed (or none was due and nothing is owed).
struct FinalSave {
    bool none = false;  // the scene has no server connection at all
    bool stored = false;
    int unsaved = 0;     // records whose change the server did not confirm
    std::string reason;  // why not stored
};
FinalSave SaveAtEnd();

// Records whose change is not yet sent.
int MarkedRecords();

}  // namespace app
