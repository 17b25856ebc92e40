# zsh -f zsh_complete.zsh FOLDER LINE: what zsh's completion system offers for LINE, typed with the
# cursor at its end, with the completion functions of FOLDER first in fpath; one a line, sorted, each
# as often as it is offered.
# An interactive zsh on a pseudo-terminal is given the line and a Tab; every match added is printed
# as <<match>>, then a key of our own ends the shell.
zmodload zsh/zpty || exit 1
folder=$1 line=$2
zpty shell zsh -f -i || exit 1
# One setup line. A compadd that only collects (-O, -A, -D) adds nothing: only the others are printed.
# No list is shown, so that a long one never stops to ask. Once zle is ready for the next line, it
# says so: what is typed before then would be echoed by the terminal and read again by zle.
# The marks are written in two pieces, so that the echo of this very line holds neither; each ends
# its line, as zpty -r reads a line at a time.
zpty -w shell "PS1='' PS2=''; fpath=('$folder' \$fpath); autoload -Uz compinit; compinit -u -D;"\
' compadd() { if (( ${@[(I)-[OAD]*]} == 0 )); then local -a hits; builtin compadd -O hits "$@";'\
' local hit; for hit in $hits; do print -r -- "<<$hit>>"; done; fi; builtin compadd "$@" };'\
" zstyle ':completion:*' menu no; unsetopt auto_list list_ambiguous beep;"\
' finish() { print -r -- "<<""end>>"; exit }; zle -N finish; bindkey "^X" finish;'\
' zle-line-init() { print -r -- "<<""ready>>" }; zle -N zle-line-init'
out=""
while [[ $out != *"<<ready>>"* ]]; do
  zpty -r shell chunk || exit 1
  out+=$chunk
done
zpty -w -n shell "$line"$'\t\x18'
out=${out#*"<<ready>>"}
while [[ $out != *"<<end>>"* ]]; do
  zpty -r shell chunk || break
  out+=$chunk
done
zpty -d shell
print -r -- "${out//$'\r'/}" | grep -o '<<[^<>]*>>' | sed 's/^<<\(.*\)>>$/\1/' | grep -vx end | sort
