# The widget against HTTP and HTTPS servers on 127.0.0.1, with the framework tests' certificate.
target_sources(${test} PRIVATE ${MOXCOMPOSER_TEST_FIXTURES}/fileNodeServer.h ${MOXCOMPOSER_TEST_FIXTURES}/fileNode.qrc)
target_link_libraries(${test} PRIVATE Qt5::Network)
