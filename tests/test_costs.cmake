# Read by ctest after the discovered tests: the longest tests and roughly their seconds on a
# loaded machine, so that `ctest -j` starts them first instead of leaving one for the end (a
# test absent from this build is passed over). ctest's own figures take over once it has run
# them; the whole-program runs and the tests CMakeLists.txt adds itself carry theirs there.
cmake_policy(PUSH)
cmake_policy(VERSION 3.25)
# (ctest passes over a test it does not know; if(TEST) does not see ctest's tests.)
set(carpet_test_costs
  LongSession.MemoryOpenFilesAndObjectsStayFlatCarpetAfterCarpet 40
  KillDuringSave.EveryRestartFindsACompleteSave 30
  KillDuringPlay.EveryKillLeavesTheBooksBalancedAndEveryMachinePaidFor 30
  DamagedSaveCorpus.FlipsInTablePages 25
  DamagedSaveCorpus.EveryValueOfTheSchemaFormatByte 25
  DamagedSaveCorpus.TruncationsAtEvery512Bytes 25
  DamagedSaveCorpus.FlipsInIndexAndOverflowPages 15
  AppAds.TheSameSeedRepeatsEveryFillAndEveryCallback 15)
foreach(part RANGE 11)
  list(APPEND carpet_test_costs DamagedSaveCorpus/EveryByteFlipped.StartsAndNeverResetsAValue/${part} 25)
endforeach()
foreach(part RANGE 3)
  list(APPEND carpet_test_costs FloatChars/ShortestTexts.OfDoublesAreTheStandardLibrarys/${part} 15)
endforeach()
while(carpet_test_costs)
  list(POP_FRONT carpet_test_costs test cost)
  set_tests_properties(${test} PROPERTIES COST ${cost})
endwhile()
cmake_policy(POP)
