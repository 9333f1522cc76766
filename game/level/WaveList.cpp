/*
 * Turns a wave's text into pieces: trims it, cuts it at whitespace and reads each cut for type,
 * any-colour mark and ice layers. A malformed ice mark throws, so no partial list is returned.
 */
#include "game/level/WaveList.h"

#include <cctype>

#include "game/level/Const.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

WavePiece ReadPiece(const std::string& piece, size_t number) {
    WavePiece out;
    // Only a match of the whole piece sets the type.
    for (size_t k = 0; k < Const::ballTypeStrings.size(); ++k) {
        if (piece == Const::ballTypeStrings[k]) out.type = Const::ballTypes[k];
    }
    out.anyColor = piece.find('n') != std::string::npos;
    size_t i = piece.find('i');
    if (i != std::string::npos) {
        if (i + 1 >= piece.size() || !std::isdigit(static_cast<unsigned char>(piece[i + 1]))) {
            throw WaveListError("piece " + std::to_string(number) + " \"" + piece +
                                "\": an \"i\" must be followed by the number of ice layers (0-9)");
        }
        // Reads one digit: "i12" gives 1 layer.
        out.iceLayers = piece[i + 1] - '0';
    }
    return out;
}

}  // namespace

std::vector<WavePiece> ParseWaveList(const std::string& listBalls) {
    size_t begin = 0, end = listBalls.size();
    while (begin < end && IsSpace(listBalls[begin])) ++begin;
    while (end > begin && IsSpace(listBalls[end - 1])) --end;

    std::vector<WavePiece> pieces;
    std::string current;
    for (size_t k = begin; k < end; ++k) {
        // Each whitespace character ends a piece, so two in a row yield an empty one between them.
        if (IsSpace(listBalls[k])) {
            pieces.push_back(ReadPiece(current, pieces.size() + 1));
            current.clear();
        } else {
            current += listBalls[k];
        }
    }
    // Nothing follows the last piece to end it; a blank list still yields one empty piece.
    pieces.push_back(ReadPiece(current, pieces.size() + 1));
    return pieces;
}
