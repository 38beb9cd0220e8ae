# Two builds of one source give the same bytes. The resource compiler stores a time for every
# embedded file and CPack one for every file of the package; both take SOURCE_DATE_EPOCH when it
# is set, as Debian's builders set it. Where the builder has not set it, the time of the last
# commit stands in, so that any two clones of one commit build the same package. A source tree
# without git takes the date of the newest entry of the package's changelog, the time Debian's
# own tools derive from a source package.
#
# Sets MIRELUNDA_SOURCE_DATE_EPOCH (seconds since 1970, UTC), unless no time can be found.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(MIRELUNDA_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
    set(epoch_origin "SOURCE_DATE_EPOCH")
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        # Only the project's own repository counts, not one the source tree happens to lie in.
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_status ERROR_QUIET)
        if(git_status EQUAL 0 AND git_top STREQUAL PROJECT_SOURCE_DIR)
            execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                            OUTPUT_VARIABLE git_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE git_status ERROR_QUIET)
            if(git_status EQUAL 0 AND git_epoch MATCHES "^[0-9]+$")
                set(MIRELUNDA_SOURCE_DATE_EPOCH ${git_epoch})
                set(epoch_origin "the last commit")
                # A new commit or checkout configures again, so the time follows it.
                execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute
                                        --git-path logs/HEAD
                                WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                                OUTPUT_VARIABLE git_head_log OUTPUT_STRIP_TRAILING_WHITESPACE
                                ERROR_QUIET)
                if(EXISTS "${git_head_log}")
                    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND
                                 PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_head_log})
                endif()
            endif()
        endif()
    endif()
    if(NOT DEFINED MIRELUNDA_SOURCE_DATE_EPOCH)
        execute_process(COMMAND dpkg-parsechangelog -l ${PROJECT_SOURCE_DIR}/packaging/changelog
                                -S Timestamp
                        OUTPUT_VARIABLE changelog_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE changelog_status ERROR_QUIET)
        if(changelog_status EQUAL 0 AND changelog_epoch MATCHES "^[0-9]+$")
            set(MIRELUNDA_SOURCE_DATE_EPOCH ${changelog_epoch})
            set(epoch_origin "the changelog")
        endif()
    endif()
endif()
if(NOT DEFINED MIRELUNDA_SOURCE_DATE_EPOCH)
    # Still a working build, only not a repeatable one.
    message(WARNING "No build time found: the package will differ from build to build. Set "
                    "SOURCE_DATE_EPOCH, build from a git clone or install dpkg-dev.")
    return()
endif()
if(NOT MIRELUNDA_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH must be whole seconds, not '${MIRELUNDA_SOURCE_DATE_EPOCH}'")
endif()
message(STATUS "Build time ${MIRELUNDA_SOURCE_DATE_EPOCH}, from ${epoch_origin}")
