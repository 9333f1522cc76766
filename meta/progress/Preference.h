#pragma once

/// Marker type for the preference feature; it has no members.
class Preference {};
