// The reference of the headless start-up: a bare SDL2 program that, like the game without a
// window, opens no window and no GL: it starts SDL's event subsystem, reads every row of the
// save database named on its command line (both tables) and quits. Nothing of ours is linked in.
#include <SDL2/SDL.h>
#include <sqlite3.h>

#include <cstdio>
#include <initializer_list>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ref_bare_start DATABASE\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "ref_bare_start: %s\n", SDL_GetError());
        return 1;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "ref_bare_start: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    long rows = 0;
    for (const char* query : {"SELECT * FROM settings", "SELECT * FROM shop"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "ref_bare_start: %s\n", sqlite3_errmsg(db));
            return 1;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    SDL_Quit();
    return rows > 0 ? 0 : 1;
}
