# The tests that do real work on many damaged files: sanitized, on a machine
# busy with other work, they take minutes where a plain build takes seconds.
# What bounds the program's own answers is in the tests themselves.
foreach(prova IN ITEMS
        "ArchivioDanneggiato.eachActionAnswersWithinSecondsAndCountsOnlyWhatItKnows"
        "Archivio.deletionInADamagedArchiveLeavesEveryOtherBridgeWithinReach")
    set_tests_properties("${prova}" PROPERTIES TIMEOUT 300)
endforeach()
