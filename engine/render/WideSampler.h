#pragma once
// The sampler's upright rows eight samples at a time, on x86 processors with AVX2 (chosen at run
// time): bit for bit the pixels of the four-at-a-time form, at about half its instructions.
#include <cstdint>

namespace engine::wide {

/// This processor runs the eight-at-a-time form.
bool Available();

/// One upright row's samples over the row pair already blended down into `columns`: sample k
/// reads columns[iu - lo] and columns[iu - lo + 1] with iu = (u + k * du) >> 16, blends across
/// them by the fraction ((u + k * du) >> 8) & 255 (16.16 sums wrapping), is tinted when `tinted`
/// and put into out[k] as the four-at-a-time form puts it (`keep`: stored as sampled). Draws the
/// leading multiple of eight of the `n` samples and returns how many that is (0 without AVX2).
/// `columns` holds 8 readable entries past the last one a sample reads.
int SampleUprightRow(uint32_t* out, int n, int32_t u, int32_t du, const uint32_t* columns, int lo, uint32_t tint,
                     bool tinted, bool keep);

}  // namespace engine::wide
