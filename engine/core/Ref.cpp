/*
 * Hands out slot numbers to living objects: the last released first, then unused ones, doubling
 * both arrays when the table is full.
 */
#include "engine/core/Ref.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace engine::lifetimes {

namespace {
uint32_t capacity = 0;
uint32_t used = 0;
uint32_t* freeSlots = nullptr;  // a stack, as large as the table
uint32_t freeCount = 0;

void Grow() {
    const uint32_t next = capacity ? capacity * 2 : 4096;
    auto* gens = static_cast<uint32_t*>(std::realloc(generations, sizeof(uint32_t) * next));
    if (!gens) throw std::bad_alloc();
    generations = gens;
    auto* frees = static_cast<uint32_t*>(std::realloc(freeSlots, sizeof(uint32_t) * next));
    if (!frees) throw std::bad_alloc();
    freeSlots = frees;
    std::memset(generations + capacity, 0, sizeof(uint32_t) * (next - capacity));
    // Raised only after both arrays have grown, so a failed allocation leaves the old size true.
    capacity = next;
}
}  // namespace

uint32_t Acquire() {
    if (freeCount) return freeSlots[--freeCount];
    if (used == capacity) Grow();
    return used++;
}

// Needs no room check as long as each slot is released once: the stack is as large as the table.
void Release(uint32_t slot) { freeSlots[freeCount++] = slot; }

}  // namespace engine::lifetimes
