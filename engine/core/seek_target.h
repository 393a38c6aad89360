// The position a seek asks for: origin 0 from the start, 1 from `position`, 2 from
// `size`; any other origin takes the offset itself. False when the sum overflows.
#pragma once

inline bool SeekTarget(long long position, long long size, long long offset, int origin, long long& target)
{
    const long long base = origin == 1 ? position : origin == 2 ? size : 0;
    return !__builtin_add_overflow(base, offset, &target);
}
