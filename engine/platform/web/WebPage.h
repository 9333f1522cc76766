#pragma once
// What the game tells the page around it (web/shell.js): the loop started (the loading screen
// goes), the loop ended, the save folder changed and is to be copied to persistent storage.
namespace engine::WebPage {

void Started();
void Ended(int status);
/// Copies the save folder (an in-memory copy of IndexedDB) back to IndexedDB, in the background.
void PersistSaves();
/// The folder the page mounted on IndexedDB before the program started.
const char* SaveFolder();
/// Whether the page's canvas can draw with WebGL; without it SDL falls back to a software renderer.
bool HasWebGL();

}  // namespace engine::WebPage
