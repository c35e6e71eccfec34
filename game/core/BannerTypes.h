#pragma once

// Stored and exchanged as integers: the values are fixed.
enum class BANNER_POSITION : int { TOP = 0, BOTTOM = 1 };

enum class BANNER_TYPE : int { NORMAL = 0, COLLAPSIBLE = 1 };
