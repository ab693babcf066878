# zsh_offers.zsh <completion folder> <command line>: the words zsh's completion offers for the
# command line, one a line, sorted. An interactive zsh on a pseudo-terminal (zsh/zpty) loads the
# completions of the folder with compinit; a pre-function wraps compadd to print what it adds,
# a post-function marks the end, and a Tab at the end of the line asks for them.
zmodload zsh/zpty
zpty offers zsh -f -i
zpty -w offers "PROMPT=''; fpath=(${(q)1} \$fpath); autoload -U compinit; compinit -u -D"
zpty -w offers "zstyle ':completion:*' insert-tab false"
zpty -w offers 'offered() { compadd() { local -a hits; builtin compadd -O hits "$@"; local h; for h in $hits; do print -r -- "<""<$h>"">"; done; builtin compadd "$@"; }; }'
zpty -w offers 'completed() { print -r -- "END""COMPLETION"; }'
zpty -w offers 'compprefuncs=(offered) comppostfuncs=(completed)'
zpty -n -w offers "$2"$'\t'
# The completion has ended when its post-function has spoken; only then the next keys go in.
local all=""
zpty -r offers all '*ENDCOMPLETION*'
zpty -d offers
print -r -- "$all" | grep -ao '<<[^>]*>>' | grep -v '\$h' | sed 's/^<<//; s/>>$//' | sort -u
