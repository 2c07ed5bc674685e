# Appends the password field of a program without a password ("^^^+++" ten times) to the
# freshly linked program file FILE.
string(REPEAT "^^^+++" 10 filler)
file(APPEND "${FILE}" "${filler}")
