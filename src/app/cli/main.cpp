// quillmere-cli: the headless front end (play, solve, validate).
#include <cstdio>

int main() {
    std::puts("quillmere-cli");
    return 0;
}
