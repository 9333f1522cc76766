#pragma once
// The global play state of all chains: a multiset of states in push order, Normal at the bottom.
#include <vector>

struct GameState {
    enum class State : int {
        Normal = 0,
        Flying = 1,
        Joining = 2,
        Reversing = 3,
        ReplacingPusher = 4,
        Backwarding = 5,
    };

    static std::vector<State> states;
    /// While true, chain heads stand still (dialogs that pause play set it).
    static bool pauseGame;

    static void Init();

    static void BeginFlying() { Begin(State::Flying); }
    static void EndFlying() { End(State::Flying); }
    static void BeginJoining() { Begin(State::Joining); }
    static void EndJoining() { End(State::Joining); }
    static void BeginReversing() { Begin(State::Reversing); }
    static void EndReversing() { End(State::Reversing); }
    static void BeginReplacingPusher() { Begin(State::ReplacingPusher); }
    static void EndReplacingPusher() { End(State::ReplacingPusher); }
    static void BeginBackwarding() { Begin(State::Backwarding); }
    static void EndBackwarding() { End(State::Backwarding); }

    static bool IsNormal();
    static bool IsJoining() { return Has(State::Joining); }
    static bool IsReversing() { return Has(State::Reversing); }
    static bool IsReplacingPusher() { return Has(State::ReplacingPusher); }
    static bool IsBackwarding() { return Has(State::Backwarding); }

    static int Count(State s);

private:
    static void Begin(State s);
    /// Removes the first occurrence; nothing when there is none.
    static void End(State s);
    static bool Has(State s);
};
