/*
 * Turns a failure to open the save store into advice for the player and delivers it. The error's
 * cause picks the wording, and its own message follows in brackets for diagnosis. The same text
 * goes to stderr first and then, on request, to a message box.
 */
#include "meta/progress/SaveProblem.h"

#include <cstdio>

#include "engine/platform/Device.h"

std::string SaveProblemAdvice(const engine::StoreError& e) {
    using C = engine::StoreError::Cause;
    std::string text;
    switch (e.cause) {
        case C::InUse:
            text = "Glimmerpop is already running, and that copy holds your saved progress.\n\n"
                   "Close the other copy, then start the game again. Your progress is safe.";
            break;
        // This is the one cause whose advice has the player set the current file aside; the others
        // leave it in place.
        case C::Damaged:
            text = "Your saved progress cannot be read: the save file is damaged.\n\n"
                   "Move the file away (or put back a copy you kept) to start again with fresh progress.";
            break;
        case C::ReadOnly:
            text = "The save folder is read-only, so the game cannot keep your progress. "
                   "The progress saved in it is intact.\n\n"
                   "Make the folder and its file writable (or start the game with --data-dir and a folder "
                   "you can write), then start the game again.";
            break;
        // Causes without a case of their own land here, so the wording must also hold for a cause
        // added later.
        default:
            text = "Your saved progress cannot be opened; nothing in it was changed.\n\n"
                   "Check that the disk is there and has room, then start the game again.";
            break;
    }
    return text + "\n\n(" + e.what() + ")";
}

void ReportSaveProblem(const engine::StoreError& e, bool window) {
    const std::string advice = SaveProblemAdvice(e);
    std::fprintf(stderr, "glimmerpop: %s\n", advice.c_str());
    if (window) engine::ShowErrorBox("Glimmerpop: saved progress", advice);
}
