#include <cstdio>

int main() {
    std::puts("glimmerpop");
    return 0;
}
