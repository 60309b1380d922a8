#pragma once

// Whether the write dialog numbers the radios, and the number the next radio gets.
struct WriteNumbering {
    bool on = false;
    int next = 1;
};
