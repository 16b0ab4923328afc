# Run by CPack on its staging copy of the install, before the .deb is made of it: the places
# Debian's policy asks of a game that `cmake --install` into any prefix cannot assume.
#  - the program in /usr/games, and the menu entry starting it from there;
#  - the font link relative, as links within /usr must be;
#  - the program without the note and comment sections, which only tools read.
set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")

file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/carpet-cleaner" "${usr}/games/carpet-cleaner")
file(REMOVE_RECURSE "${usr}/bin")
execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${usr}/games/carpet-cleaner"
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB desktop "${usr}/share/applications/*.desktop")
file(READ "${desktop}" entry)
string(REPLACE "Exec=/usr/bin/carpet-cleaner" "Exec=/usr/games/carpet-cleaner" entry "${entry}")
file(WRITE "${desktop}" "${entry}")

set(font "${usr}/share/carpet-cleaner/fonts/DejaVuSans.ttf")
file(REMOVE "${font}")
file(CREATE_LINK ../../fonts/truetype/dejavu/DejaVuSans.ttf "${font}" SYMBOLIC)
