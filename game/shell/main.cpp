// Program entry. The game's window does not exist yet: report that and stop.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const char* data = nullptr;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--data") == 0)
            data = argv[i + 1];
    std::printf("Orrindel: the framework foundation is built; the game is not yet playable.\n");
    if (data)
        std::printf("Demo data: %s\n", data);
    return 0;
}
