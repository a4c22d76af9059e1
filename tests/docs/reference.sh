#!/bin/bash
# The API reference as a user reads it, from Doxygen's XML output (the docs
# target, built first by docs.reference): the toolkit's namespace page lists
# none of the shell's internals and gives every entry its one-line
# description, as do every class's public members and every other function,
# variable and constant the headers declare; the main page is the toolkit's
# overview; every topic group exists, and each but the canvases (filled by
# their own header) has members.
# Usage: reference.sh BUILD_DIR
set -eu
xml=$1/docs/xml
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$xml/index.xml" ] || fail "no XML reference in $xml (is GENERATE_XML on?)"
page=$xml/namespacezktoolkit.xml
[ -f "$page" ] || fail "no page for the namespace zktoolkit"

names=$(xmllint --xpath '//memberdef/name/text()' "$page")
# The shell's callbacks and plumbing, and the underscored state behind the
# accessors.
internal="display idle timerFunc _execute_frame reshape keyboardDown keyboardUp specialFunc
mouseFunc zktoolkit_init windowClosed preKeyDown initGLState swapBuffers haveGlutWindow
setInputCalls setSaveCalls resetInputHooks connectWindowInput setSharedFontMaker
saveAsked forgetSaveRequest finishSaves chooseRendererFromEnvironment keepHeapAcrossFrames
firstLoop fullscreenmode tessBase tessPtr tobj"
for name in $internal; do
    grep -qx "$name" <<<"$names" && fail "the namespace page lists the internal $name"
done
underscored=$(grep '^_' <<<"$names" || true)
[ -z "$underscored" ] || fail "the namespace page lists underscored names: $underscored"
# The user's calls are there.
for name in run setup loop mouse mouseSeen isKeyDown kKeyLeft drawCircle width; do
    grep -qx "$name" <<<"$names" || fail "the namespace page lacks $name"
done

bare=$(xmllint --xpath '//memberdef[normalize-space(briefdescription)=""]/name/text()' "$page" \
    2>/dev/null || true)
[ -z "$bare" ] || fail "namespace entries without a description: $(echo $bare)"

# Every class and struct of the headers, each of its public (or protected)
# members, and every function, variable and constant of their namespaces
# (the drawing core's zgl among them) and of their global scope, has its
# one-line description too.
bare=""
for page in "$xml"/class*.xml "$xml"/struct*.xml "$xml"/namespace*.xml "$xml"/*_8h.xml; do
    [ -f "$page" ] || continue
    # A class's private nested types are not part of its interface.
    [ "$(xmllint --xpath 'string(/doxygen/compounddef/@prot)' "$page")" = private ] && continue
    scope=$(xmllint --xpath 'string(/doxygen/compounddef/compoundname)' "$page")
    case $page in
    */class*.xml | */struct*.xml)
        brief=$(xmllint --xpath 'normalize-space(/doxygen/compounddef/briefdescription)' "$page")
        [ -n "$brief" ] || bare="$bare $scope"
        ;;
    esac
    for name in $(xmllint --xpath \
        '//memberdef[not(@prot="private")][normalize-space(briefdescription)=""]/name/text()' \
        "$page" 2>/dev/null || true); do
        case $page in
        *_8h.xml) bare="$bare $name ($scope)" ;;
        *) bare="$bare $scope::$name" ;;
        esac
    done
done
[ -z "$bare" ] || fail "public classes and members without a one-line description:$bare"

main=$xml/indexpage.xml
[ -f "$main" ] || fail "no main page"
grep -q 'zk.h' "$main" || fail "the main page does not show zk.h"

for group in frame input shapes colour images text canvases shaders recording; do
    [ -f "$xml/group__$group.xml" ] || fail "no group $group"
    [ "$group" = canvases ] && continue
    members=$(xmllint --xpath 'count(//memberdef | //innerclass)' "$xml/group__$group.xml")
    [ "$members" -gt 0 ] || fail "the group $group is empty"
done
echo "the reference: no internal name on the namespace page, every entry, class and public" \
    "member described, every group there"
