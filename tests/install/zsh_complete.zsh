# Asks an interactive zsh, on a pseudo-terminal, to complete a command line the way Tab does,
# and prints each word offered once, sorted.
# Usage: zsh -f zsh_complete.zsh COMPLETION_FOLDER WORK_FOLDER LINE
zmodload zsh/zpty || exit 1
folder=$1 work=$2 line=$3
rm -f $work/offered $work/done
zpty shell zsh -f -i
zpty -w shell "PS1=''; fpath=(${(q)folder} \$fpath); autoload -U compinit; compinit -u -d ${(q)work}/zcompdump"
# Every word handed to compadd is written down, then added as usual.
zpty -w shell "compadd () { local -a words; builtin compadd -O words \"\$@\"; print -rl -- \$words >>${(q)work}/offered; builtin compadd \"\$@\"; }"
zpty -w shell "bindkey '^I' complete-word"
zpty -w shell "$line"$'\t'
# The line is done with once the next command has run.
zpty -w shell $'\C-u'"print >${(q)work}/done"
for i in {1..300}; do
  [[ -e $work/done ]] && break
  sleep 0.1
done
zpty -d shell
[[ -e $work/done ]] || { print -u2 "zsh did not answer"; exit 1 }
[[ -e $work/offered ]] && sort -u $work/offered | grep -v '^$'
exit 0
